# Shared by the scripts (sourced): a long step that prints little says where it is.

# Runs a command with its output in LOG. While it runs, prints "LABEL: N s, <last line of
# LOG>" every ZAVIK_PROGRESS_SECONDS (default 30), so that no step is silent for minutes; on
# failure prints the end of LOG and returns the command's status.
#   progress_run LABEL LOG COMMAND...
progress_run() {
  local label="$1" log="$2"
  shift 2
  local every="${ZAVIK_PROGRESS_SECONDS:-30}" t0=$SECONDS next rc=0 pid last
  next=$((SECONDS + every))
  "$@" >"$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    sleep 1
    if [ "$SECONDS" -ge "$next" ] && kill -0 "$pid" 2>/dev/null; then
      last="$(tail -n 1 "$log" 2>/dev/null | tr -d '\r' | cut -c1-110)"
      echo "$label: $((SECONDS - t0)) s${last:+, $last}"
      next=$((SECONDS + every))
    fi
  done
  wait "$pid" || rc=$?
  if [ "$rc" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "$label: failed with status $rc" >&2
  fi
  return "$rc"
}
