#!/usr/bin/env bash
# Fuzzes every input format the game reads: scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Builds fuzz/ with clang, address and undefined-behaviour sanitizers (into
# build/fuzz, or $ZAVIK_FUZZ_BUILD_DIR), then runs each libFuzzer target for
# SECONDS (default 30) from its committed corpus in fuzz/corpus/<Target>.
# Targets run side by side, $ZAVIK_FUZZ_JOBS at a time (default: the cores,
# at most 4). New inputs go to the build folder, never into the committed
# corpus. Exits non-zero on any finding (crash, sanitizer report, broken
# check, timeout, memory blow-up); the input that caused it is kept in
# build/fuzz/findings and its log is printed.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${ZAVIK_FUZZ_BUILD_DIR:-$ROOT/build/fuzz}"
SECONDS_EACH="${1:-30}"
shift || true
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  TARGETS=(SaveList SaveDict CountryAsset SlabMesh GroundCatalogue JsonDocument Translations
    ShopDataBase FontFile)
fi
CORES="$(nproc)"
JOBS="${ZAVIK_FUZZ_JOBS:-$((CORES < 4 ? CORES : 4))}"

# The libraries and headers of the game, then clang and libFuzzer's runtime.
"$ROOT/scripts/setup.sh" base fuzz

cmake -S "$ROOT/fuzz" -B "$BUILD" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD" -j "${ZAVIK_BUILD_JOBS:-$(nproc)}" --target "${TARGETS[@]/#/fuzz_}"

mkdir -p "$BUILD/work" "$BUILD/findings" "$BUILD/logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

run_one() {
  local t="$1"
  mkdir -p "$BUILD/work/$t"
  # The first folder receives what the run finds new; the committed corpus is only read.
  "$BUILD/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -dict="$ROOT/fuzz/json.dict" -print_final_stats=1 \
    -artifact_prefix="$BUILD/findings/$t-" \
    "$BUILD/work/$t" "$ROOT/fuzz/corpus/$t" >"$BUILD/logs/$t.log" 2>&1
}

echo "fuzz: ${#TARGETS[@]} targets, ${SECONDS_EACH} s each, $JOBS at a time"
declare -A pid_of
failed=()
passed=0
wait_one() {
  local t="$1"
  if wait "${pid_of[$t]}"; then
    local execs
    execs="$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/logs/$t.log" | grep -o '[0-9]*$' || echo '?')"
    echo "fuzz: $t: no finding in $execs runs"
    passed=$((passed + 1))
  else
    echo "fuzz: $t: FINDING (log: $BUILD/logs/$t.log)"
    tail -n 40 "$BUILD/logs/$t.log" | sed "s/^/  $t| /"
    failed+=("$t")
  fi
}
running=()
for t in "${TARGETS[@]}"; do
  run_one "$t" &
  pid_of[$t]=$!
  running+=("$t")
  if [ ${#running[@]} -ge "$JOBS" ]; then
    wait_one "${running[0]}"
    running=("${running[@]:1}")
  fi
done
for t in "${running[@]}"; do wait_one "$t"; done

echo "fuzz: $passed passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
