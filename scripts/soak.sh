#!/usr/bin/env bash
# Soak: scripts/soak.sh N — N bot games per country (USA, Japan, China; the
# three run side by side), headless, with the `asan` preset's build (address
# and undefined-behaviour sanitizers, leak check at exit).
#
# Fails on any sanitizer report, on a run that does not finish its games, or
# when a run's resident memory grows by more than ZAVIK_SOAK_RSS_GROWTH_MB
# (default 24 MB) from its settled size (the most it held during its first
# tenth of the games, at least one game, once the stores, meshes and pools
# are made) to the most it held after. Measured here (about 200 MB settled):
# +1 to +3 MB over 50 games per country, +0 to +1 MB over 334 per country.
# A leak of L a game shows as about N x L, so the bound catches ~0.5 MB a
# game at 50 games and ~25 KB a game at 1,000.
#
# ASan keeps freed memory in quarantine before reusing it; the soak caps the
# quarantine (ZAVIK_SOAK_QUARANTINE_MB, default 16) so that it fills within
# the first game and does not read as growth.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
GAMES="${1:?usage: scripts/soak.sh GAMES_PER_COUNTRY}"
BUILD="$ROOT/build/asan"
BOUND_MB="${ZAVIK_SOAK_RSS_GROWTH_MB:-24}"
QUARANTINE_MB="${ZAVIK_SOAK_QUARANTINE_MB:-16}"
SEED="${ZAVIK_SOAK_SEED:-1}"

"$ROOT/scripts/setup.sh"
(cd "$ROOT" && cmake --preset asan >/dev/null)
cmake --build "$BUILD" -j "${ZAVIK_BUILD_JOBS:-4}" --target zavik

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:quarantine_size_mb=$QUARANTINE_MB"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Runs one country and samples its resident size every 0.2 s against the games finished.
soak_one() {
  local country="$1" dir="$out/$1"
  mkdir -p "$dir/data"
  "$BUILD/zavik" --headless --autoplay "$GAMES" --seed "$SEED" --country "$country" --ads local \
    --data-dir "$dir/data" >"$dir/stdout" 2>"$dir/stderr" &
  local pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    local rss games
    rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)"
    games="$(grep -c '^game ' "$dir/stdout" 2>/dev/null || true)"
    [ -n "$rss" ] && echo "${games:-0} $rss" >>"$dir/rss"
    sleep 0.2
  done
  wait "$pid"
}

start=$(date +%s)
declare -A pid_of
for c in USA Japan China; do
  soak_one "$c" &
  pid_of[$c]=$!
done

failed=0
for c in USA Japan China; do
  dir="$out/$c"
  rc=0
  wait "${pid_of[$c]}" || rc=$?
  played="$(grep -c '^game ' "$dir/stdout" || true)"
  reports="$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' "$dir/stderr" || true)"
  settle=$(((GAMES + 9) / 10))
  read -r base peak < <(awk -v s="$settle" '
    $1 < s { if ($2 > b) b = $2; next }
    { if ($2 > p) p = $2 }
    END { if (p == 0) p = b; print b + 0, p + 0 }' "$dir/rss")
  growth_mb=$(((peak - base) / 1024))
  summary="$(grep '^autoplay ' "$dir/stdout" || echo 'no summary')"
  echo "soak: $c: exit $rc, $played/$GAMES games, $reports sanitizer reports," \
    "RSS $((base / 1024)) MB settled, $((peak / 1024)) MB peak (+$growth_mb MB, bound $BOUND_MB); $summary"
  if [ "$rc" -ne 0 ] || [ "$played" -ne "$GAMES" ] || [ "$reports" -ne 0 ] ||
    [ "$growth_mb" -gt "$BOUND_MB" ]; then
    failed=$((failed + 1))
    grep -m1 -B2 -A30 -E 'ERROR: |runtime error:' "$dir/stderr" | sed "s/^/  $c| /" ||
      tail -n 20 "$dir/stderr" | sed "s/^/  $c| /"
  fi
done
echo "soak: $((3 * GAMES)) games in $(($(date +%s) - start)) s; $((3 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
