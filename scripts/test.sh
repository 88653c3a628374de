#!/usr/bin/env bash
# Sets up, builds everything and runs every test (unit, end-to-end, headless
# rendering). Exits non-zero on any failure.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${ZAVIK_BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/build.sh"
# Tests render offscreen with Mesa at the GLES baseline and play sound into
# SDL's dummy driver, so no display or sound card is needed.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0
cd "$BUILD"
ctest --output-on-failure -j "$(nproc)" --timeout 600
# The game itself must start and run frames headless, and render offscreen.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$BUILD/zavik" --headless --frames 120 --data-dir "$tmp/headless" >/dev/null 2>&1
echo "zavik --headless: ok"
ZAVIK_MSAA=0 "$BUILD/zavik" --offscreen --frames 30 --data-dir "$tmp/offscreen" \
  --screenshot "$tmp/title.png" >/dev/null 2>&1
test -s "$tmp/title.png"
echo "zavik --offscreen --screenshot: ok"
# Every input format the game reads, fuzzed for a while (a clang build of its own with
# address and undefined-behaviour sanitizers; fails on any finding).
"$ROOT/scripts/fuzz.sh" "${ZAVIK_FUZZ_SECONDS:-20}"
# The web build: the same game as WebAssembly, headless under node and in
# headless Chromium (scripts/web/test.sh).
bash "$ROOT/scripts/web/test.sh"
# The ads and review layer runs callbacks on service threads: its tests (no video or audio)
# also run under ThreadSanitizer, which must stay clean.
# Presets are read from the source folder.
cd "$ROOT"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)" >/dev/null
ctest --preset tsan --timeout 600
echo "tsan (ads, review): ok"
