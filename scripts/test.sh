#!/usr/bin/env bash
# Sets up, builds everything and runs every test, in phases: the native build, its tests
# (unit, end-to-end, headless and offscreen runs), the fuzz targets, the web build's
# libraries, the web build, its runs under node and in headless Chromium, and the ads and
# review tests under ThreadSanitizer. Each phase says when it starts; a failed phase does
# not stop the ones that do not need it. Ends with the time of each phase and the line
# "N passed, N failed" (counting phases); exits non-zero when any failed.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${ZAVIK_BUILD_DIR:-$ROOT/build}"
JOBS="$(nproc)"
T0=$SECONDS
tmp="$(mktemp -d)"
fetch_pid=
cleanup() {
  [ -z "$fetch_pid" ] || kill "$fetch_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

passed=0
failed=0
declare -A result
times=()
clock() { printf '%d:%02d' $(((SECONDS - T0) / 60)) $(((SECONDS - T0) % 60)); }

# Runs phase NAME as `bash -c BODY` (its own process, so errexit holds in it), unless the
# phase it needs (NEEDS, or "" for none) has failed.
phase() {
  local name="$1" needs="$2" body="$3" n t=$SECONDS rc=0
  for n in ${needs:+"$needs"}; do
    if [ "${result[$n]:-}" != ok ]; then
      echo "== $name: not run ($n failed) [$(clock)]"
      result[$name]=failed
      failed=$((failed + 1))
      times+=("$(printf '%-18s not run' "$name")")
      return 0
    fi
  done
  echo "== $name [$(clock)]"
  bash -euo pipefail -c "$body" || rc=$?
  if [ "$rc" -eq 0 ]; then
    result[$name]=ok
    passed=$((passed + 1))
    echo "== $name: ok in $((SECONDS - t)) s [$(clock)]"
  else
    result[$name]=failed
    failed=$((failed + 1))
    echo "== $name: FAILED (status $rc) in $((SECONDS - t)) s [$(clock)]"
  fi
  times+=("$(printf '%-18s %4d s  %s' "$name" $((SECONDS - t)) "${result[$name]}")")
}
export ROOT BUILD JOBS tmp
# Tests render offscreen with Mesa at the GLES baseline and play sound into SDL's dummy
# driver, so no display or sound card is needed.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0

# The packages of the later phases download while the native build compiles; each phase
# still installs what it uses itself (then only unpacking).
"$ROOT/scripts/setup.sh" base
echo "setup: fetching the packages of the later phases in the background"
"$ROOT/scripts/setup.sh" --download-only fuzz web browser >"$tmp/fetch.log" 2>&1 &
fetch_pid=$!
wait_fetch() {
  [ -n "$fetch_pid" ] || return 0
  wait "$fetch_pid" || { cat "$tmp/fetch.log"; echo "setup: fetching failed; the phases fetch for themselves"; }
  fetch_pid=
}

phase "native build" "" '"$ROOT/scripts/build.sh"'

phase tests "native build" '
  cd "$BUILD"
  ctest --output-on-failure -j "$JOBS" --timeout 600
  # The game itself must start and run frames headless, and render offscreen.
  "$BUILD/zavik" --headless --frames 120 --data-dir "$tmp/headless" >/dev/null 2>&1
  echo "zavik --headless: ok"
  ZAVIK_MSAA=0 "$BUILD/zavik" --offscreen --frames 30 --data-dir "$tmp/offscreen" \
    --screenshot "$tmp/title.png" >/dev/null 2>&1
  test -s "$tmp/title.png"
  echo "zavik --offscreen --screenshot: ok"'

wait_fetch
# Every input format the game reads, fuzzed for a while (a clang build of its own with
# address and undefined-behaviour sanitizers; fails on any finding).
phase fuzz "" '"$ROOT/scripts/fuzz.sh" "${ZAVIK_FUZZ_SECONDS:-20}"'

# The web build: the same game as WebAssembly, headless under node and in headless
# Chromium (scripts/web/test.sh).
phase "web libraries" "" '
  source "$ROOT/scripts/web/common.sh"
  export ZAVIK_WEB_JOBS="${ZAVIK_WEB_JOBS:-$JOBS}"
  bash "$ROOT/scripts/web/deps.sh" "${ZAVIK_WEB_BUILD_DIR:-$ROOT/build-web}"'
phase "web build" "web libraries" 'bash "$ROOT/scripts/web.sh" --build-only'
phase browser "web build" 'bash "$ROOT/scripts/web/test.sh" --built'

# The ads and review layer runs callbacks on service threads: its tests (no video or
# audio) also run under ThreadSanitizer, which must stay clean. Presets are read from the
# source folder.
phase ThreadSanitizer "" '
  cd "$ROOT"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$JOBS"
  ctest --preset tsan --timeout 600
  echo "tsan (ads, review): ok"'

echo "== phases [$(clock)]"
printf '  %s\n' "${times[@]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
