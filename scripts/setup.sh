#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need:
#
#   scripts/setup.sh [--download-only] [GROUP|PACKAGE ...]
#
# Groups: base (the build, the game and its tests; the default), fuzz (clang and
# libFuzzer's runtime), web (Debian's emscripten and the tools the web libraries'
# recipes use), browser (Chromium, node and node's WebSocket module). Any other word
# is a package name. Idempotent and quiet when everything is there. Uses apt-get as
# root, sudo otherwise; without either it names what is missing and exits 1.
# --download-only fetches the packages into apt's cache and installs nothing, so that
# a later install only unpacks (scripts/test.sh fetches while it compiles).
set -euo pipefail
source "$(dirname "$0")/progress.sh"

group_base=(
  build-essential cmake pkg-config ninja-build git
  libsdl2-dev libsdl2-mixer-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libstb-dev libimgui-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format fonts-noto-cjk
)
group_fuzz=(clang libclang-rt-dev)
# dpkg-dev for `apt-get source`, tcl for SQLite's amalgamation, python3 for the server.
group_web=(emscripten nodejs python3 tcl dpkg-dev)
group_browser=(chromium nodejs node-ws python3)

download=0
if [ "${1:-}" = "--download-only" ]; then
  download=1
  shift
fi
[ $# -gt 0 ] || set -- base

wanted=()
for w in "$@"; do
  case "$w" in
  base) wanted+=("${group_base[@]}") ;;
  fuzz) wanted+=("${group_fuzz[@]}") ;;
  web) wanted+=("${group_web[@]}") ;;
  browser) wanted+=("${group_browser[@]}") ;;
  *) wanted+=("$w") ;;
  esac
done

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    case " ${missing[*]} " in *" $p "*) ;; *) missing+=("$p") ;; esac
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null; then
  SUDO=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
log="$(mktemp "${TMPDIR:-/tmp}/zavik-setup.XXXXXX")"
trap 'rm -f "$log"' EXIT
# The package lists: read again unless this script read them within the day, after the
# last change to the source lists, and every missing package has a candidate.
stamp="${TMPDIR:-/tmp}/zavik-setup-apt-update.stamp"
stale=0
if [ ! -f "$stamp" ] || [ -n "$(find "$stamp" -mmin +1440)" ] ||
  [ -n "$(find /etc/apt/sources.list /etc/apt/sources.list.d -newer "$stamp" 2>/dev/null | head -1)" ]; then
  stale=1
fi
for p in "${missing[@]}"; do
  apt-cache show "$p" >/dev/null 2>&1 || { stale=1; break; }
done
if [ "$stale" -eq 1 ]; then
  progress_run "setup: apt-get update" "$log" "${SUDO[@]}" apt-get update ||
    { echo "setup: apt-get update failed: cannot install ${missing[*]}" >&2; exit 1; }
  touch "$stamp"
fi
if [ "$download" -eq 1 ]; then
  echo "setup: fetching ${missing[*]}"
  progress_run "setup: fetching" "$log" "${SUDO[@]}" apt-get install -y -q --download-only \
    --no-install-recommends "${missing[@]}" || { echo "setup: could not fetch ${missing[*]}" >&2; exit 1; }
else
  echo "setup: installing ${missing[*]}"
  progress_run "setup: installing" "$log" "${SUDO[@]}" apt-get install -y -q \
    --no-install-recommends "${missing[@]}" || { echo "setup: could not install ${missing[*]}" >&2; exit 1; }
fi
