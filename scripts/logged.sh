# Sourced by the set-up scripts. `logged LOG COMMAND [ARGUMENT...]` runs the command with its
# output appended to LOG, and shows the end of LOG when it fails: installers print thousands of
# lines that matter only then.
logged() {
  local log=$1
  shift
  mkdir -p "$(dirname "$log")"
  if ! "$@" >>"$log" 2>&1; then
    echo "Failed: $*" >&2
    echo "The end of its output follows; all of it is in $log." >&2
    tail -n 40 "$log" >&2
    return 1
  fi
}
