#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $ZAVIK_BUILD_DIR).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${ZAVIK_BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${ZAVIK_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$BUILD" "$@"
