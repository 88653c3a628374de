# Copies the page's files from SRC into OUT (beside zavik.js), replacing
# @ZAVIK_BUILD@ with a version made from the game's files: a service worker
# whose text changes is installed anew and caches the new build.
# Then writes the precompressed copies (.br, .gz) beside the large files.
# The service worker's list of files gets the countries' packages (@ZAVIK_COUNTRY_FILES@), the
# page the countries' names (@ZAVIK_COUNTRY_NAMES@).
# Usage: cmake -DSRC=dir -DOUT=dir -DNODE=node -DCOUNTRIES=USA,Japan,... -P WebSite.cmake

string(REPLACE "," ";" COUNTRIES "${COUNTRIES}")
set(country_files)
set(ZAVIK_COUNTRY_FILES "")
set(ZAVIK_COUNTRY_NAMES "")
foreach(c ${COUNTRIES})
  if(ZAVIK_COUNTRY_NAMES)
    string(APPEND ZAVIK_COUNTRY_NAMES ", ")
  endif()
  string(APPEND ZAVIK_COUNTRY_NAMES "'${c}'")
  list(APPEND country_files zavik-countries-${c}.js zavik-countries-${c}.data)
  string(APPEND ZAVIK_COUNTRY_FILES "'zavik-countries-${c}.js', 'zavik-countries-${c}.data', ")
endforeach()
set(digest "")
foreach(f zavik.js zavik.wasm zavik.data zavik-regions.js zavik-regions.data zavik-fonts-jp.js
          zavik-fonts-jp.data zavik-fonts-sc.js zavik-fonts-sc.data
          zavik-music.js zavik-music.data zavik-grounds.js zavik-grounds.data
          zavik-fonts-title.js zavik-fonts-title.data ${country_files})
  file(MD5 ${OUT}/${f} h)
  string(APPEND digest ${h})
endforeach()
file(GLOB pages ${SRC}/*)
foreach(f ${pages})
  file(MD5 ${f} h)
  string(APPEND digest ${h})
endforeach()
string(MD5 digest "${digest}")
string(SUBSTRING ${digest} 0 12 ZAVIK_BUILD)

foreach(f ${pages})
  get_filename_component(name ${f} NAME)
  if(name MATCHES "\\.(html|js|webmanifest|json)$")
    configure_file(${f} ${OUT}/${name} @ONLY)
  else()
    configure_file(${f} ${OUT}/${name} COPYONLY)
  endif()
endforeach()

execute_process(COMMAND ${NODE} ${SRC}/../precompress.js ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "precompressing the site failed (${rc})")
endif()
