# Shared by the screen benchmarks and their short run in the tests (sourced):
# a work folder of the script's own, and the programs it starts in the
# background (their pids added to `running`); when the script ends, those
# still running are ended and the folder is removed.
work=$(mktemp -d)
running=()
finish() {
  for pid in "${running[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
