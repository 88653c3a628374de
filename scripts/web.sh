#!/usr/bin/env bash
# Sets up, builds and serves the web game (WebAssembly + WebGL 2):
#   bash scripts/web.sh [--port N] [--bind ADDR] [--build-only]
# Installs what it needs (Debian's emscripten, the Debian sources of the
# libraries), builds the libraries once into a cache outside the clone
# (scripts/web/deps.sh), builds build-web/ and serves build-web/site/ on
# 127.0.0.1:8080 unless told otherwise. build-web/site/ is the whole game: put
# it on any HTTPS host and a phone plays it, installs it and plays it offline.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${ZAVIK_WEB_BUILD_DIR:-$ROOT/build-web}"
PORT=8080
BIND=127.0.0.1
SERVE=1
usage() {
  sed -n '2,3p' "$0" | sed 's/^# *//'
  exit "$1"
}
while [ $# -gt 0 ]; do
  case "$1" in
  --port) PORT="${2:?--port needs a number}"; shift 2 ;;
  --bind) BIND="${2:?--bind needs an address}"; shift 2 ;;
  --build-only) SERVE=0; shift ;;
  -h | --help) usage 0 ;;
  *) echo "web.sh: unknown option $1" >&2; usage 2 ;;
  esac
done

source "$ROOT/scripts/web/common.sh"
jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6
export ZAVIK_WEB_JOBS="${ZAVIK_WEB_JOBS:-$jobs}"

# deps.sh installs the packages the web build needs before it reads any of them.
bash "$ROOT/scripts/web/deps.sh" "$BUILD"
web_toolchain_env
cmake --preset web -S "$ROOT" -B "$BUILD" >/dev/null
cmake --build "$BUILD" -j "$ZAVIK_WEB_JOBS" --target zavik zavik_site zavik-node zavik-bench
echo "web: the game is in $BUILD/site"
[ "$SERVE" -eq 1 ] || exit 0
exec /usr/bin/python3 "$ROOT/scripts/web/serve.py" "$BUILD/site" --bind "$BIND" --port "$PORT"
