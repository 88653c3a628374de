#!/usr/bin/env bash
# Runs a command in a clean clone inside a pristine Debian 12 root, the way a new
# machine would meet the README: scripts/fresh-root.sh 'COMMAND'
#
#   bash scripts/fresh-root.sh 'bash scripts/test.sh'
#   ZAVIK_FRESH_REF=main bash scripts/fresh-root.sh 'bash scripts/run.sh'
#
# The root (ZAVIK_FRESH_ROOT, default /var/tmp/zavik-fresh-root) is made once with
# debootstrap --variant=minbase from the archive this machine's own apt sources name,
# and is kept between runs: a second run meets the caches the first one left (a warm
# run). ZAVIK_FRESH_RESET=1 makes it anew. Each run clones this checkout's HEAD (or
# ZAVIK_FRESH_REF) into /src/zavik inside the root afresh, so nothing of this
# checkout's build comes along; ZAVIK_FRESH_KEEP_CLONE=1 keeps the clone of the last run
# with its build folders instead and moves it to that commit. COMMAND runs there as root with a bare environment,
# pinned to ZAVIK_FRESH_CPUS (default 0,1: two cores). Needs root and debootstrap.
# Not part of the test command.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
COMMAND="${1:?usage: scripts/fresh-root.sh 'COMMAND'}"
FRESH="${ZAVIK_FRESH_ROOT:-/var/tmp/zavik-fresh-root}"
REF="${ZAVIK_FRESH_REF:-HEAD}"
CPUS="${ZAVIK_FRESH_CPUS:-0,1}"

[ "$(id -u)" -eq 0 ] || { echo "fresh-root: needs root (debootstrap, chroot, mount)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-root: needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }
case "$FRESH" in "$ROOT" | "$ROOT"/*)
  echo "fresh-root: the root must lie outside the checkout ($FRESH)" >&2; exit 1 ;;
esac

codename=bookworm
# apt_entries: every enabled entry of this machine's source lists, one-line and deb822 alike.
source "$ROOT/scripts/apt-sources.sh"
# "URI SUITE COMPONENTS" for every Debian archive entry.
host_entries() { apt_entries | awk '$1 == "deb" { $1 = ""; $4 = ""; sub(/^ +/, ""); gsub(/  +/, " "); print }'; }
entries="$(host_entries | awk -v cn="$codename" '$2 ~ ("^" cn "(-[a-z]+)?$")' | sort -u)"
archive="$(awk -v cn="$codename" '$2 == cn { print $1; exit }' <<<"$entries")"
[ -n "$archive" ] || { echo "fresh-root: this machine's apt sources name no $codename archive" >&2; exit 1; }

if [ "${ZAVIK_FRESH_RESET:-0}" = 1 ]; then rm -rf --one-file-system "$FRESH"; fi
if [ ! -f "$FRESH/.bootstrapped" ]; then
  echo "fresh-root: debootstrap --variant=minbase $codename into $FRESH"
  rm -rf --one-file-system "$FRESH"
  debootstrap --variant=minbase "$codename" "$FRESH" "$archive" >"$FRESH.debootstrap.log" 2>&1 || {
    tail -n 20 "$FRESH.debootstrap.log" >&2
    echo "fresh-root: debootstrap failed (log: $FRESH.debootstrap.log)" >&2
    exit 1
  }
  # The same archives as this machine, as a Debian installer writes them (one-line form).
  awk '{ print "deb " $0 }' <<<"$entries" >"$FRESH/etc/apt/sources.list"
  cp /etc/resolv.conf "$FRESH/etc/resolv.conf"
  touch "$FRESH/.bootstrapped"
fi

mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[$i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
for m in proc sys dev dev/pts dev/shm; do
  mkdir -p "$FRESH/$m"
  if ! mountpoint -q "$FRESH/$m"; then
    mount --bind "/$m" "$FRESH/$m"
    mounts+=("$FRESH/$m")
  fi
done

# A clean clone of the commit asked for; git itself is the root's business (the
# command installs what it needs), so the clone is made from here.
commit="$(git -C "$ROOT" rev-parse "$REF^{commit}")"
if [ "${ZAVIK_FRESH_KEEP_CLONE:-0}" = 1 ] && [ -d "$FRESH/src/zavik/.git" ]; then
  # A warm run: the clone and its build folders stay, moved to the commit asked for.
  git -C "$FRESH/src/zavik" fetch -q "$ROOT" "$commit"
  git -C "$FRESH/src/zavik" checkout -q --detach "$commit"
else
  rm -rf "$FRESH/src/zavik"
  mkdir -p "$FRESH/src"
  git clone -q --no-local "$ROOT" "$FRESH/src/zavik"
  git -C "$FRESH/src/zavik" checkout -q "$commit"
fi
echo "fresh-root: $(git -C "$FRESH/src/zavik" log -1 --format='%h %s') in $FRESH/src/zavik"

start=$SECONDS
rc=0
taskset -c "$CPUS" chroot "$FRESH" /usr/bin/env -i \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM="${TERM:-dumb}" \
  LANG=C.UTF-8 /bin/bash -c "cd /src/zavik && $COMMAND" || rc=$?
echo "fresh-root: exit $rc after $((SECONDS - start)) s"
exit "$rc"
