# The web build's two programs, linked from the same libraries as the native one:
#   site/zavik.js (+ .wasm, .data)  the page's game; site/ holds everything a web host serves
#   zavik-node.js (+ .wasm)         the headless game under node (tests, speed comparison)

set(ZAVIK_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(ZAVIK_WEB_SRC ${CMAKE_SOURCE_DIR}/web)

option(ZAVIK_WEB_DEBUG_PANEL "A developers' page: ?debug-panel in its address opens the debug panel" OFF)

set_target_properties(zavik PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ZAVIK_SITE_DIR})
if(ZAVIK_WEB_DEBUG_PANEL)
  # Ahead of pre.js, which reads what it sets.
  target_link_options(zavik PRIVATE "SHELL:--pre-js ${ZAVIK_WEB_SRC}/debug-panel-pre.js")
  set_property(TARGET zavik APPEND PROPERTY LINK_DEPENDS ${ZAVIK_WEB_SRC}/debug-panel-pre.js)
endif()
target_link_options(zavik PRIVATE
  -sENVIRONMENT=web
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=[UTF8ToString]
  -lidbfs.js
  "SHELL:--pre-js ${ZAVIK_WEB_SRC}/pre.js"
  "SHELL:--js-library ${ZAVIK_WEB_SRC}/library_zavik.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  # The regions' and the shop's pictures and the full font subsets come in packages of their own
  # (below); the
  # first frame draws with the fonts' Latin cut (fonts/*.latin.otf) unless the page fetched the
  # subsets of its language first.
  "SHELL:--exclude-file */assets/images/regions"
  "SHELL:--exclude-file */assets/images/grounds"
  "SHELL:--exclude-file */assets/fonts/*.subset.otf"
  "SHELL:--exclude-file */assets/fonts/*.title.otf"
  "SHELL:--exclude-file */assets/sounds/title_bgm.ogg")
# Each country's shapes come in a package of their own (below): the first package holds only
# their index (countries/index.json), which the catalogue and the collection are built from.
file(GLOB ZAVIK_COUNTRY_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/countries/*.json)
list(REMOVE_ITEM ZAVIK_COUNTRY_FILES ${CMAKE_SOURCE_DIR}/assets/countries/index.json)
set(ZAVIK_COUNTRIES)
foreach(f ${ZAVIK_COUNTRY_FILES})
  get_filename_component(country ${f} NAME_WE)
  list(APPEND ZAVIK_COUNTRIES ${country})
  target_link_options(zavik PRIVATE "SHELL:--exclude-file */assets/countries/${country}.json")
endforeach()
set_property(TARGET zavik APPEND PROPERTY LINK_DEPENDS
  ${ZAVIK_WEB_SRC}/pre.js ${ZAVIK_WEB_SRC}/library_zavik.js)
# The assets are packed into zavik.data; a change to one relinks.
file(GLOB_RECURSE ZAVIK_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET zavik APPEND PROPERTY LINK_DEPENDS ${ZAVIK_ASSET_FILES})

# Packages the page loads once the title shows (web/site/index.html lists them): the regions'
# pictures, which only the map book and later screens show, the grounds' pictures of the shop, the title's music, and the font
# subsets of each script,
# of which the page fetches the one of its language before the game starts.
# zavik_web_package(NAME COMMENT PRELOAD paths... DEPENDS files...): NAME.data and NAME.js, the
# files or folders PRELOAD names (under assets/) at the same places under /assets.
find_program(PYTHON_EXECUTABLE_FOR_EMSCRIPTEN NAMES python3 REQUIRED)
function(zavik_web_package name comment)
  cmake_parse_arguments(P "" "" "PRELOAD;DEPENDS" ${ARGN})
  set(outputs ${ZAVIK_SITE_DIR}/${name}.data ${ZAVIK_SITE_DIR}/${name}.js)
  set(preloads)
  foreach(f ${P_PRELOAD})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${f})
    list(APPEND preloads --preload ${f}@/assets/${rel})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZAVIK_SITE_DIR}
    COMMAND ${PYTHON_EXECUTABLE_FOR_EMSCRIPTEN} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${name}.data
            ${preloads} --js-output=${name}.js --no-node
    WORKING_DIRECTORY ${ZAVIK_SITE_DIR}
    DEPENDS ${P_DEPENDS}
    COMMENT "${comment} into ${name}.data"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY ZAVIK_LATER_PACKAGES ${outputs})
endfunction()
file(GLOB_RECURSE ZAVIK_REGION_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/images/regions/*)
zavik_web_package(zavik-regions "The regions' pictures"
  PRELOAD ${CMAKE_SOURCE_DIR}/assets/images/regions DEPENDS ${ZAVIK_REGION_PICTURES})
# The grounds' pictures, which only the shop shows.
file(GLOB ZAVIK_GROUND_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/images/grounds/*)
zavik_web_package(zavik-grounds "The grounds' pictures"
  PRELOAD ${CMAKE_SOURCE_DIR}/assets/images/grounds DEPENDS ${ZAVIK_GROUND_PICTURES})
# The title's music: the browser keeps sound off until the first touch anyway.
zavik_web_package(zavik-music "The title's music" PRELOAD ${CMAKE_SOURCE_DIR}/assets/sounds/title_bgm.ogg
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/title_bgm.ogg)
# The countries' shapes, one package each: the page fetches the stored country's before the game
# starts and the others once the title shows.
foreach(country ${ZAVIK_COUNTRIES})
  set(f ${CMAKE_SOURCE_DIR}/assets/countries/${country}.json)
  zavik_web_package(zavik-countries-${country} "${country}'s shapes" PRELOAD ${f} DEPENDS ${f})
endforeach()
foreach(script jp sc)
  set(fonts ${CMAKE_SOURCE_DIR}/assets/fonts/NotoSansCJK${script}-Regular.subset.otf
            ${CMAKE_SOURCE_DIR}/assets/fonts/NotoSansCJK${script}-Bold.subset.otf)
  zavik_web_package(zavik-fonts-${script} "The ${script} font subsets" PRELOAD ${fonts} DEPENDS ${fonts})
endforeach()
# The title screen's Japanese and Chinese characters, which those pages fetch before the game
# starts (beside the Latin cut in the first package).
set(ZAVIK_TITLE_FONT ${CMAKE_SOURCE_DIR}/assets/fonts/NotoSansCJKjp-Bold.title.otf)
zavik_web_package(zavik-fonts-title "The title's CJK characters" PRELOAD ${ZAVIK_TITLE_FONT}
  DEPENDS ${ZAVIK_TITLE_FONT})
get_property(ZAVIK_LATER_OUTPUTS GLOBAL PROPERTY ZAVIK_LATER_PACKAGES)
add_custom_target(zavik_later_assets DEPENDS ${ZAVIK_LATER_OUTPUTS})

# The page, its manifest, icons and the service worker, stamped with a version
# taken from the game's files so that a new build replaces the offline copy.
# The large files get precompressed copies beside them (web/precompress.js).
file(GLOB ZAVIK_PAGE_FILES CONFIGURE_DEPENDS ${ZAVIK_WEB_SRC}/site/*)
find_program(ZAVIK_NODE NAMES node nodejs REQUIRED)
# Handed to the script as one word: commas, not the list's semicolons, which the shell would cut.
string(REPLACE ";" "," ZAVIK_COUNTRY_WORD "${ZAVIK_COUNTRIES}")
add_custom_target(zavik_site ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${ZAVIK_WEB_SRC}/site -DOUT=${ZAVIK_SITE_DIR} -DNODE=${ZAVIK_NODE}
          -DCOUNTRIES=${ZAVIK_COUNTRY_WORD} -P ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
  DEPENDS zavik zavik_later_assets ${ZAVIK_PAGE_FILES} ${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake
          ${ZAVIK_WEB_SRC}/precompress.js
  COMMENT "Web page into ${ZAVIK_SITE_DIR}")

add_executable(zavik-node app/main.cpp)
target_link_libraries(zavik-node PRIVATE zavik_app)
target_compile_options(zavik-node PRIVATE ${ZAVIK_WARNINGS})
set_target_properties(zavik-node PROPERTIES SUFFIX ".js")
# The store and the assets on node's own file system; main's status is the exit code. The GL
# library is linked (WebGL 2 names) but never called: headless runs make no context.
target_link_options(zavik-node PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  "SHELL:--pre-js ${ZAVIK_WEB_SRC}/node-pre.js")
set_property(TARGET zavik-node APPEND PROPERTY LINK_DEPENDS ${ZAVIK_WEB_SRC}/node-pre.js)

# The measuring page, build-web/bench/ (not part of the site): the rendered-frame benchmark's
# scenes (bench/GameRenderScenes.h) timed in a browser, loaded by scripts/web/frameratio.js.
# Every asset is packed in its one data file, so that nothing arrives while it measures.
set(ZAVIK_BENCH_PAGE_DIR ${CMAKE_BINARY_DIR}/bench)
add_executable(zavik-bench ${CMAKE_SOURCE_DIR}/bench/web/game_render_page.cpp)
target_link_libraries(zavik-bench PRIVATE zavik_app)
target_include_directories(zavik-bench PRIVATE ${CMAKE_SOURCE_DIR}/bench ${ZAVIK_INCLUDE_ROOTS}/zavik_tests)
target_compile_options(zavik-bench PRIVATE ${ZAVIK_WARNINGS})
# The page's assets are at /assets.
target_compile_definitions(zavik-bench PRIVATE ZAVIK_SOURCE_DIR="")
set_target_properties(zavik-bench PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ZAVIK_BENCH_PAGE_DIR})
target_link_options(zavik-bench PRIVATE
  -sENVIRONMENT=web
  -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -lidbfs.js
  "SHELL:--js-library ${ZAVIK_WEB_SRC}/library_zavik.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
set_property(TARGET zavik-bench APPEND PROPERTY LINK_DEPENDS
  ${ZAVIK_WEB_SRC}/library_zavik.js ${CMAKE_SOURCE_DIR}/bench/web/index.html ${ZAVIK_ASSET_FILES})
add_custom_command(TARGET zavik-bench POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/index.html ${ZAVIK_BENCH_PAGE_DIR}/index.html
  VERBATIM)
