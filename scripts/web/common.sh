# Shared by the web scripts (sourced): where the dependency cache lives and how
# Debian's emscripten is set up to use it.
#
# Debian's emscripten ships a frozen cache of prebuilt system libraries and
# reads a config that forbids writing to it. The build uses a config of its own
# with a writable copy of that cache, both kept outside the clone with the
# dependency builds, keyed by version so that a second run finds them.

ZAVIK_ROOT="${ZAVIK_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
if [ -z "${ZAVIK_WEB_CACHE:-}" ]; then
  if [ "$(id -u)" -eq 0 ]; then
    ZAVIK_WEB_CACHE=/var/cache/zavik-web
  else
    ZAVIK_WEB_CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/zavik-web"
  fi
fi
export ZAVIK_WEB_CACHE

# Runs a command as root: directly, or through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages (or scripts/setup.sh groups) named that are not installed yet.
web_apt_install() {
  bash "$ZAVIK_ROOT/scripts/setup.sh" "$@"
}

# The emscripten version, as its package names it (e.g. 3.1.6).
web_emscripten_version() {
  local f=/usr/share/emscripten/emscripten-version.txt
  [ -f "$f" ] || { echo "web: emscripten is not installed ($f is missing)" >&2; return 1; }
  tr -d '"[:space:]' <"$f"
}

# Exports EM_CONFIG, EM_CACHE and NODE_PATH for a config of our own over a
# writable copy of the system cache. Idempotent.
web_toolchain_env() {
  local ver dir
  ver="$(web_emscripten_version)"
  dir="$ZAVIK_WEB_CACHE/emscripten-$ver"
  if [ ! -f "$dir/ready" ]; then
    echo "web: preparing a writable emscripten cache in $dir"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp -a /usr/share/emscripten/cache "$dir/cache"
    sed -e '/^FROZEN_CACHE/d' -e '/^CACHE *=/d' /usr/share/emscripten/.emscripten >"$dir/config"
    printf "\nCACHE = '%s'\nFROZEN_CACHE = False\n" "$dir/cache" >>"$dir/config"
    touch "$dir/ready"
  fi
  export EM_CONFIG="$dir/config"
  export EM_CACHE="$dir/cache"
  # Emscripten's JS helpers import acorn, which Debian installs as a node module.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
}
