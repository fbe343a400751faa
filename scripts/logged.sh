# Sourced by the set-up, run and test scripts, whose steps print thousands of lines that matter
# only when something fails: each step's output goes to a log, and a failure shows its part.

# `logged LOG COMMAND [ARGUMENT...]` runs the command with its output appended to LOG, and shows
# the end of LOG when it fails.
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

# `built DIR [TARGET...]` builds the CMake folder DIR (all of it, or the targets) with ninja's
# output in DIR/build.log, and prints one line: the steps run and the warnings among them. A
# failure shows ninja's output from the first failed step on: the command and the compiler's error.
built() {
  local dir=$1 log=$1/build.log
  shift
  local targets=()
  (($#)) && targets=(--target "$@")
  if ! cmake --build "$dir" -j "${jobs:-$(nproc)}" "${targets[@]}" >"$log" 2>&1; then
    echo "Failed: the build in $dir; all of its output is in $log." >&2
    if grep -q '^FAILED: ' "$log"; then sed -n '/^FAILED: /,$p' "$log" | head -n 300 >&2; else tail -n 40 "$log" >&2; fi
    return 1
  fi
  local steps warnings
  steps=$(grep -c '^\[[0-9]*/[0-9]*\] ' "$log" || true)
  warnings=$(grep -c 'warning: ' "$log" || true)
  echo "   $dir: $steps build steps, $warnings compiler warnings (the output is in $log)"
}

# `tested DIR [CTEST ARGUMENT...]` runs ctest in DIR with the test output in DIR/ctest.log and
# prints ctest's closing summary; a failure also shows each failed test's output.
tested() {
  local dir=$1 log=$1/ctest.log
  shift
  if ctest --test-dir "$dir" --no-tests=error --output-on-failure "$@" >"$log" 2>&1; then
    awk '/tests passed, /{closing = 1} closing' "$log"
  else
    echo "Failed: tests in $dir; all of their output is in $log." >&2
    # The failed tests' lines with their output, then the summary; no line of a passed test.
    grep -Ev '^Test project |^Internal ctest changing |^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log" >&2
    return 1
  fi
}
