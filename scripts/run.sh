#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to zavik.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${ZAVIK_BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/build.sh" --target zavik
exec "$BUILD/zavik" "$@"
