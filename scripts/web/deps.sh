#!/usr/bin/env bash
# Builds the web build's libraries from Debian's source packages with Debian's
# emscripten, once per version: SDL2, SDL2_mixer (OGG through its bundled
# stb_vorbis), Bullet (dynamics, collision, linear math), SQLite, Dear ImGui
# with its SDL and OpenGL ES 3 backends, stb's image decoder and writer; the
# nlohmann-json and stb headers come from the installed packages.
#
# Emscripten's own SDL2 port would download its source while building, which
# a machine that reaches only Debian's archive cannot do.
#
# Each library lands in a prefix of its own under $ZAVIK_WEB_CACHE/deps, named
# after the library's Debian version, the emscripten version and the recipe's
# revision; a prefix that exists is used as it is. Writes
# <build dir>/web-deps.cmake, which the web CMake build reads.
#
# Usage: deps.sh BUILD_DIR
set -euo pipefail
shopt -s inherit_errexit
source "$(dirname "$0")/common.sh"

source "$(dirname "$0")/../progress.sh"
# apt_entries
source "$(dirname "$0")/../apt-sources.sh"
JOBS="${ZAVIK_WEB_JOBS:-$(nproc)}"
DEPS="$ZAVIK_WEB_CACHE/deps"
SRC="$ZAVIK_WEB_CACHE/src"
# Raise when a recipe below changes the way a library is built.
RECIPE=1
EMFLAGS="-O2"

# The Debian version of the source package that built binary package $1.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null ||
    apt-cache show "$1" | sed -n 's/^Version: //p' | head -1
}

# Makes `apt-get source` work: one deb-src entry for every Debian archive and suite of the
# machine's own source lists that has none yet, with the same URIs, suites, components and
# key. An archive listed twice (a one-line sources.list beside a deb822 .sources file) gets
# one entry, so that apt sees no conflicting pair.
ensure_deb_src() {
  local out=/etc/apt/sources.list.d/zavik-web-src.sources codename tmp
  [ -f "$out" ] && return 0
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return 0; fi
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  tmp="$(mktemp)"
  apt_entries | awk -v cn="$codename" '
    $3 !~ ("^" cn "(-[a-z]+)?$") { next }
    $1 == "deb-src" { have[$2 " " $3] = 1; next }
    $1 == "deb" {
      id = $2 " " $3
      if (!(id in order)) { order[id] = ++n; ids[n] = id; key[id] = "-" }
      if (key[id] == "-") key[id] = $4
      for (i = 5; i <= NF; i++) if (!((id, $i) in comp)) { comp[id, $i] = 1; comps[id] = comps[id] " " $i }
    }
    END {
      for (k = 1; k <= n; k++) {
        id = ids[k]
        if (id in have) continue
        split(id, p, " ")
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:%s\n", p[1], p[2], comps[id]
        if (key[id] != "-") printf "Signed-By: %s\n", key[id]
        printf "\n"
      }
    }' >"$tmp"
  if [ ! -s "$tmp" ]; then
    rm -f "$tmp"
    echo "web: the apt sources list no $codename archive to fetch source packages from" >&2
    return 1
  fi
  as_root cp "$tmp" "$out"
  rm -f "$tmp"
  echo "web: added Debian source entries ($out); updating the package lists"
  if ! as_root apt-get update -qq; then
    as_root rm -f "$out"
    echo "web: apt refused the source entries written from the source lists (removed again)" >&2
    return 1
  fi
}

# Unpacks the source of binary package $1 at version $2; prints its folder.
fetch_source() {
  local pkg="$1" ver="$2" dir="$SRC/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    # As root apt cannot hand the download to its sandbox user in this folder: it says so.
    (cd "$dir" && apt-get source -qq -o APT::Sandbox::User=root "$pkg=$ver" >/dev/null)
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Prefix for library $1 built from binary package $2's source; empty output and
# status 1 when it is not built yet.
# A library whose own recipe changed carries its own number too (LIB_RECIPE), so that
# only it is built anew.
declare -A LIB_RECIPE=([sdl2]=2 [sqlite]=2 [stb]=2)
prefix_of() {
  local rev="$RECIPE"
  [ -z "${LIB_RECIPE[$1]:-}" ] || rev="$RECIPE.${LIB_RECIPE[$1]}"
  echo "$DEPS/$1-$(source_version "$2")-em$EMVER-r$rev"
}

build_sdl2() {
  local prefix="$1" src
  src="$(fetch_source libsdl2-dev "$(source_version libsdl2-dev)")"
  emcmake cmake -S "$src" -B "$prefix.build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$EMFLAGS" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF \
    -DSDL_SYSTEM_ICONV=OFF
  # SDL_SYSTEM_ICONV=OFF (r2): SDL's own converter (UTF-8/16/32, ASCII, Latin-1) serves the
  # tags SDL_mixer reads; the C library's iconv would bring about 115 KB of CJK charset tables.
  cmake --build "$prefix.build" -j "$JOBS"
  cmake --install "$prefix.build"
}

build_sdl2_mixer() {
  local prefix="$1" sdl="$2" src
  src="$(fetch_source libsdl2-mixer-dev "$(source_version libsdl2-mixer-dev)")"
  emcmake cmake -S "$src" -B "$prefix.build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$EMFLAGS" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2_DIR="$sdl/lib/cmake/SDL2" -DCMAKE_FIND_ROOT_PATH="$sdl" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
  cmake --build "$prefix.build" -j "$JOBS"
  cmake --install "$prefix.build"
}

build_bullet() {
  local prefix="$1" src
  src="$(fetch_source libbullet-dev "$(source_version libbullet-dev)")"
  emcmake cmake -S "$src" -B "$prefix.build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$EMFLAGS" -DCMAKE_CXX_FLAGS="$EMFLAGS" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_DOUBLE_PRECISION=OFF
  cmake --build "$prefix.build" -j "$JOBS" --target BulletDynamics BulletCollision LinearMath
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find "$prefix.build" -name 'libBulletDynamics.a' -o -name 'libBulletCollision.a' -o -name 'libLinearMath.a' |
    xargs -I{} cp {} "$prefix/lib/"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

build_sqlite() {
  local prefix="$1" src
  src="$(fetch_source libsqlite3-dev "$(source_version libsqlite3-dev)")"
  # Debian's source has no amalgamation: make sqlite3.c natively (needs tclsh).
  if [ ! -f "$src/sqlite3.c" ]; then
    mkdir -p "$prefix.build"
    (cd "$prefix.build" && "$src/configure" && make -j "$JOBS" sqlite3.c)
    cp "$prefix.build/sqlite3.c" "$prefix.build/sqlite3.h" "$src/"
  fi
  mkdir -p "$prefix/lib" "$prefix/include" "$prefix.build"
  # -Oz (r2): a third of the code of -O2; the game's store does a few small statements a frame
  # at most.
  emcc -Oz -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$src/sqlite3.c" \
    -o "$prefix.build/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$prefix.build/sqlite3.o"
  cp "$src/sqlite3.h" "$prefix/include/"
}

build_imgui() {
  local prefix="$1" sdl="$2" src b
  src="$(fetch_source libimgui-dev "$(source_version libimgui-dev)")"
  b="$prefix.build"
  mkdir -p "$b" "$prefix/lib" "$prefix/include/imgui/backends"
  cp "$src"/*.h "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3.h \
    "$src"/backends/imgui_impl_opengl3_loader.h "$prefix/include/imgui/backends/" 2>/dev/null || true
  local objs=() pids=() pid
  for f in "$src"/imgui.cpp "$src"/imgui_draw.cpp "$src"/imgui_tables.cpp "$src"/imgui_widgets.cpp \
    "$src"/imgui_demo.cpp "$src"/backends/imgui_impl_sdl.cpp "$src"/backends/imgui_impl_opengl3.cpp; do
    em++ $EMFLAGS -std=c++17 -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$src/backends" -I"$sdl/include/SDL2" \
      -I"$DEPS_STB/include/stb" -c "$f" -o "$b/$(basename "$f" .cpp).o" &
    pids+=($!)
    objs+=("$b/$(basename "$f" .cpp).o")
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
}

build_stb() {
  local prefix="$1"
  mkdir -p "$prefix/lib" "$prefix/include" "$prefix.build"
  cp -r /usr/include/stb "$prefix/include/"
  cat >"$prefix.build/stb_impl.c" <<'C'
// One translation unit with the stb implementations the game links natively
// from Debian's libstb. The game reads PNG files only (r2): the other decoders
// stay out of the page's code.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
C
  emcc $EMFLAGS -I"$prefix/include/stb" -c "$prefix.build/stb_impl.c" -o "$prefix.build/stb_impl.o"
  emar rcs "$prefix/lib/libstb.a" "$prefix.build/stb_impl.o"
}

build_json() {
  local prefix="$1"
  mkdir -p "$prefix/include"
  cp -r /usr/include/nlohmann "$prefix/include/"
}

# Builds library $1 into its prefix unless it is there; prints the prefix. The recipe runs
# as a process of its own (this script with --recipe), so that errexit holds in it: its
# first failing command ends it, and that command is named.
ensure() {
  local name="$1" pkg="$2" fn="$3" prefix
  shift 3
  prefix="$(prefix_of "$name" "$pkg")"
  if [ ! -f "$prefix/.done" ]; then
    echo "web: building $name ($(source_version "$pkg")) into $prefix" >&2
    local t0=$SECONDS
    rm -rf "$prefix" "$prefix.build"
    # Quiet when it works but for a line every half minute; the end of the log when it fails.
    progress_run "web: building $name" "$prefix.log" bash "$0" --recipe "$fn" "$prefix" "$@" >&2 ||
      { echo "web: building $name failed (log: $prefix.log)" >&2; exit 1; }
    rm -rf "$prefix.build" "$prefix.log"
    touch "$prefix/.done"
    echo "web: $name built in $((SECONDS - t0)) s" >&2
  fi
  echo "$prefix"
}

# A recipe, run by ensure() below: deps.sh --recipe FUNCTION PREFIX [ARG...]
if [ "${1:-}" = --recipe ]; then
  shift
  set -E
  trap 'echo "web: \"$BASH_COMMAND\" failed (status $?, line $LINENO)" >&2' ERR
  "$@"
  exit 0
fi

BUILD_DIR="${1:?usage: deps.sh BUILD_DIR}"
# Everything below reads emscripten and the Debian packages: install them first.
web_apt_install base web
EMVER="$(web_emscripten_version)"

web_toolchain_env
mkdir -p "$DEPS" "$SRC"
# What the recipes (processes of their own) read.
export EMVER DEPS SRC JOBS EMFLAGS

LIBS=(stb:libstb-dev nlohmann-json:nlohmann-json3-dev sqlite:libsqlite3-dev sdl2:libsdl2-dev
  bullet:libbullet-dev sdl2-mixer:libsdl2-mixer-dev imgui:libimgui-dev)
todo=()
for l in "${LIBS[@]}"; do
  [ -f "$(prefix_of "${l%%:*}" "${l#*:}")/.done" ] || todo+=("${l%%:*}")
done
if [ ${#todo[@]} -gt 0 ]; then
  echo "web: building the web build's libraries once, with $JOBS jobs, into $DEPS" \
    "(later runs reuse them): ${todo[*]}"
  # Once, before any recipe: recipes run side by side, and two of them adding the source
  # entries at once would race for apt's lock.
  ensure_deb_src
fi
DEPS_STB="$(ensure stb libstb-dev build_stb)"
export DEPS_STB # the Dear ImGui recipe reads stb's headers
DEPS_JSON="$(ensure nlohmann-json nlohmann-json3-dev build_json)"
# SDL2's configure runs a few hundred compile-and-link checks one after another, leaving the
# other cores idle for minutes: SQLite and Bullet build beside it.
ensure sdl2 libsdl2-dev build_sdl2 >"$DEPS/.sdl2-prefix" &
sdl2_pid=$!
DEPS_SQLITE="$(ensure sqlite libsqlite3-dev build_sqlite)"
DEPS_BULLET="$(ensure bullet libbullet-dev build_bullet)"
wait "$sdl2_pid" || exit 1
DEPS_SDL2="$(cat "$DEPS/.sdl2-prefix")"
rm -f "$DEPS/.sdl2-prefix"
DEPS_MIXER="$(ensure sdl2-mixer libsdl2-mixer-dev build_sdl2_mixer "$DEPS_SDL2")"
DEPS_IMGUI="$(ensure imgui libimgui-dev build_imgui "$DEPS_SDL2")"

mkdir -p "$BUILD_DIR"
cat >"$BUILD_DIR/web-deps.cmake.new" <<CMAKE
# Written by scripts/web/deps.sh: where the web build's libraries are.
set(ZAVIK_WEB_SDL2 "$DEPS_SDL2")
set(ZAVIK_WEB_SDL2_MIXER "$DEPS_MIXER")
set(ZAVIK_WEB_BULLET "$DEPS_BULLET")
set(ZAVIK_WEB_SQLITE "$DEPS_SQLITE")
set(ZAVIK_WEB_IMGUI "$DEPS_IMGUI")
set(ZAVIK_WEB_STB "$DEPS_STB")
set(ZAVIK_WEB_JSON "$DEPS_JSON")
CMAKE
# Rewritten only when it changes, so that an unchanged cache triggers no reconfigure.
if cmp -s "$BUILD_DIR/web-deps.cmake.new" "$BUILD_DIR/web-deps.cmake"; then
  rm "$BUILD_DIR/web-deps.cmake.new"
else
  mv "$BUILD_DIR/web-deps.cmake.new" "$BUILD_DIR/web-deps.cmake"
fi
