# The web build's libraries, under the target names the native build gets from
# pkg-config and CMake packages, so that the modules link the same names on
# both. scripts/web/deps.sh builds them and writes web-deps.cmake into the
# build folder with their prefixes.

if(NOT ZAVIK_WEB_DEPS)
  set(ZAVIK_WEB_DEPS ${CMAKE_BINARY_DIR}/web-deps.cmake)
endif()
if(NOT EXISTS ${ZAVIK_WEB_DEPS})
  message(FATAL_ERROR "No ${ZAVIK_WEB_DEPS}: build the web dependencies first (bash scripts/web.sh --build-only)")
endif()
include(${ZAVIK_WEB_DEPS})

# The task code signals failures and cancellation with exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has only the Coroutines TS header (see engine/task/Coroutine.h), which clang 14
# accepts with a warning at every coroutine.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

find_package(Threads REQUIRED)

function(zavik_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${L_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${L_DEFINES}")
endfunction()

# SDL by full path: -lSDL2 would make emscripten fetch its own SDL port (web/library_zavik.js
# asks for the JS helpers the port would have brought).
zavik_web_library(SDL2::SDL2 INCLUDES ${ZAVIK_WEB_SDL2}/include/SDL2 LIBS ${ZAVIK_WEB_SDL2}/lib/libSDL2.a)
zavik_web_library(PkgConfig::SDL2_MIXER
  INCLUDES ${ZAVIK_WEB_SDL2_MIXER}/include/SDL2
  LIBS ${ZAVIK_WEB_SDL2_MIXER}/lib/libSDL2_mixer.a)
# Emscripten itself provides OpenGL ES 3 (WebGL 2) and EGL.
zavik_web_library(PkgConfig::GLES)
zavik_web_library(PkgConfig::EGL)
zavik_web_library(PkgConfig::BULLET
  INCLUDES ${ZAVIK_WEB_BULLET}/include/bullet
  LIBS ${ZAVIK_WEB_BULLET}/lib/libBulletDynamics.a ${ZAVIK_WEB_BULLET}/lib/libBulletCollision.a
       ${ZAVIK_WEB_BULLET}/lib/libLinearMath.a)
# Like Debian's imgui.pc, ImGui brings stb along (headers and the image coders).
zavik_web_library(PkgConfig::IMGUI
  INCLUDES ${ZAVIK_WEB_IMGUI}/include/imgui ${ZAVIK_WEB_STB}/include
  LIBS ${ZAVIK_WEB_IMGUI}/lib/libimgui.a ${ZAVIK_WEB_STB}/lib/libstb.a)
# The SDL and OpenGL ES 3 backends are inside libimgui.a already.
zavik_web_library(imgui_backends
  INCLUDES ${ZAVIK_WEB_IMGUI}/include/imgui/backends
  LIBS PkgConfig::IMGUI SDL2::SDL2
  DEFINES IMGUI_IMPL_OPENGL_ES3)
zavik_web_library(PkgConfig::STB INCLUDES ${ZAVIK_WEB_STB}/include LIBS ${ZAVIK_WEB_STB}/lib/libstb.a)
zavik_web_library(PkgConfig::SQLITE3 INCLUDES ${ZAVIK_WEB_SQLITE}/include LIBS ${ZAVIK_WEB_SQLITE}/lib/libsqlite3.a)
zavik_web_library(nlohmann_json::nlohmann_json INCLUDES ${ZAVIK_WEB_JSON}/include)
