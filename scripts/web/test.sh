#!/usr/bin/env bash
# The web build's tests: builds the web game (unless --built says that the caller
# has: scripts/test.sh builds it as a phase of its own), plays five games headless
# under node, then runs the browser smoke test in Debian's headless Chromium. Exits
# non-zero on any failure.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD="${ZAVIK_WEB_BUILD_DIR:-$ROOT/build-web}"
source "$ROOT/scripts/web/common.sh"

t0=$SECONDS
if [ "${1:-}" != --built ]; then
  bash "$ROOT/scripts/web.sh" --build-only
  echo "web build: ok ($((SECONDS - t0)) s)"
fi

web_apt_install browser
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# The same game headless under node: five complete games by the bot.
node "$BUILD/zavik-node.js" --headless --autoplay 5 --seed 1 --assets "$ROOT/assets" \
  --data-dir "$tmp/node" >"$tmp/node.txt" 2>"$tmp/node.err" || {
  echo "web: zavik-node.js failed" >&2
  cat "$tmp/node.txt" "$tmp/node.err" >&2
  exit 1
}
games="$(grep -c '^game ' "$tmp/node.txt" || true)"
if [ "$games" -ne 5 ] || ! grep -q '^autoplay games=5 ' "$tmp/node.txt"; then
  echo "web: zavik-node.js played $games games, not 5" >&2
  cat "$tmp/node.txt" >&2
  exit 1
fi
echo "zavik-node.js --headless --autoplay 5: ok"

# The map of a day draws the same regions in the same order as the native build does.
node "$BUILD/zavik-node.js" --headless --frames 2 --daily 2027-01-15 --assets "$ROOT/assets" \
  --data-dir "$tmp/daily" 2>/dev/null | grep '^daily ' >"$tmp/daily.txt" || true
if ! cmp -s "$tmp/daily.txt" "$ROOT/tests/e2e/golden/daily-2027-01-15.txt"; then
  echo "web: the map of 2027-01-15 differs from the native one" >&2
  diff "$tmp/daily.txt" "$ROOT/tests/e2e/golden/daily-2027-01-15.txt" >&2 || true
  exit 1
fi
echo "zavik-node.js --daily 2027-01-15: the native sequence"

node "$ROOT/scripts/web/smoke.js" "$BUILD/site"
echo "web tests: ok ($((SECONDS - t0)) s)"
