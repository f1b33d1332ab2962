# Sourced by the X11 tests once they know their working folder ($work): the processes a test
# starts (each id added to pids) are ended, and the folder removed, when the test exits.
pids=()
end_test() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap end_test EXIT
