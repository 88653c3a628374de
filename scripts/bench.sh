#!/usr/bin/env bash
# Builds and runs every benchmark (their quick default sizes, each under a minute), then prints
# one table: benchmark, the figure it is judged by, its target and the ratio (at most 1 meets
# the target; for a target of 0 the ratio column shows the figure itself).
#
#   bash scripts/bench.sh            all benchmarks at their default sizes
#   bash scripts/bench.sh --full     the full sizes as well (bench_physics, bench_game_frame)
#   ZAVIK_BENCH_PIN="taskset -c 2,3" bash scripts/bench.sh   pinned to two cores
#
# When the web build's measuring page and Chromium are there, it also prints the rendered
# scenes' frame time in headless Chromium against native (scripts/web/frameratio.js), as a
# figure without a target; ZAVIK_BENCH_NO_BROWSER=1 leaves that out.
#
# The raw output of each benchmark is kept in build/bench/results/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${ZAVIK_BUILD_DIR:-$ROOT/build}"
FULL=()
[ "${1:-}" = "--full" ] && FULL=(--full)
"$ROOT/scripts/build.sh" -j "${ZAVIK_BUILD_JOBS:-4}" >/dev/null
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_GLES_VERSION_OVERRIDE=3.0
# Software GL's rasteriser gets the two cores a weak phone has (bench_game_render).
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
OUT="$BUILD/bench/results"
mkdir -p "$OUT"
read -r -a PIN <<<"${ZAVIK_BENCH_PIN:-}"

status=0
for exe in "$BUILD"/bench/bench_*; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"
  args=()
  case "$name" in bench_physics | bench_game_frame) args=("${FULL[@]}") ;; esac
  start=$(date +%s)
  if ! "${PIN[@]}" "$exe" "${args[@]}" --benchmark_out="$OUT/$name.json" \
    --benchmark_out_format=json >"$OUT/$name.log" 2>&1; then
    echo "bench: $name failed (see $OUT/$name.log)" >&2
    status=1
  fi
  echo "$name $(($(date +%s) - start))" >>"$OUT/seconds.tmp"
done

echo "seconds per benchmark:"
sort "$OUT/seconds.tmp" | awk '{ printf "  %-22s %4d s\n", $1, $2 }'
rm -f "$OUT/seconds.tmp"
echo

# Google Benchmark's JSON puts one "key": value per line; each run's object ends with "}".
# A benchmark with an "alloc_figure" counter gets a second row: allocations per frame, target 0.
printf '%-56s %-34s %11s %11s %8s\n' benchmark figure value target ratio
for json in "$OUT"/bench_*.json; do
  awk '
    function val(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
    function row(label, figure, target, ratio,   over) {
      over = (target + 0 > 0) ? (ratio + 0 > 1) : (ratio + 0 != 0)
      printf "%-56s %-34s %11.4g %11.4g %8.3f%s\n", name, label, figure, target, ratio,
             over ? "  over" : ""
    }
    /^ *"name":/   { name = val($0) }
    /^ *"label":/  { label = val($0) }
    /^ *"figure":/ { figure = val($0) }
    /^ *"target":/ { target = val($0) }
    /^ *"ratio":/  { ratio = val($0) }
    /^ *"alloc_figure":/ { allocs = val($0) }
    /^ *}/ && name != "" {
      if (figure != "") row(label, figure, target, ratio)
      if (allocs != "") row("allocations per frame", allocs, 0, allocs)
      name = label = figure = target = ratio = allocs = ""
    }' "$json"
done | tee "$OUT/table.txt"
# The same rendered scenes in headless Chromium against native, as a ratio (a reported figure,
# no target): when the measuring page is built (scripts/web.sh --build-only) and Chromium is
# there. Both draw at the full resolution; it takes a few minutes.
WEB_BUILD="${ZAVIK_WEB_BUILD_DIR:-$ROOT/build-web}"
echo
if [ -n "${ZAVIK_BENCH_NO_BROWSER:-}" ]; then
  echo "frame ratio skipped: ZAVIK_BENCH_NO_BROWSER is set"
elif [ ! -f "$WEB_BUILD/bench/zavik-bench.js" ]; then
  echo "frame ratio skipped: no measuring page in $WEB_BUILD/bench (bash scripts/web.sh --build-only builds it)"
elif [ ! -x "${ZAVIK_CHROMIUM:-/usr/bin/chromium}" ] || ! command -v node >/dev/null; then
  echo "frame ratio skipped: no Chromium (${ZAVIK_CHROMIUM:-/usr/bin/chromium}) or no node"
elif ! NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" node "$ROOT/scripts/web/frameratio.js" \
  --page "$WEB_BUILD/bench" --native "$BUILD/bench/bench_game_render" >"$OUT/frameratio.log" 2>&1; then
  echo "frame ratio skipped: frameratio.js failed (see $OUT/frameratio.log)"
  status=1
else
  cat "$OUT/frameratio.log"
fi
# The last line: how many rows miss their target.
awk '/  over$/ { n++ } END { printf "rows over target: %d of %d\n", n, NR }' "$OUT/table.txt"
exit $status
