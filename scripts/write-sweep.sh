#!/usr/bin/env bash
# The write-point sweep, long form: a short bot run (3 games with the book, the
# country, the vibration switch and a purchase) killed with SIGKILL just before
# each write and sync of the preference store in turn, every point of the run,
# each followed by a restart and a check of the coins, the counted games, the
# best counts and what is pending. Prints one line:
#   [write-point sweep] <trials> trials of <points> write points (stride 1): <faults> faults
# CI runs the fast form (every 7th point) inside the default test set.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${ZAVIK_BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/build.sh" -j "${ZAVIK_BUILD_JOBS:-6}" --target test_e2e
cd "$ROOT"
ZAVIK_SWEEP_STRIDE="${ZAVIK_SWEEP_STRIDE:-1}" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  MESA_GLES_VERSION_OVERRIDE=3.0 "$BUILD/tests/test_e2e" \
  --gtest_filter='WritePointSweep.*' 2>&1 | grep -v '^\[info\]'
