#!/bin/bash
# Runs a benchmark program once in a short mode, so that a benchmark that no
# longer measures fails the tests: the test fails when the program exits with
# a failure (a crash included), takes longer than two minutes, or prints no
# figure, that is no line of standard output that matches FIGURE (an
# extended regular expression) and holds a number.
#   benchmark_short_run.sh FIGURE PROGRAM [ARGS...]
set -uo pipefail
figure=$1
shift
out=$(timeout 120 "$@")
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
  echo "$(basename "$1") exited with status $status" >&2
  exit 1
fi
if ! printf '%s\n' "$out" | grep -E -e "$figure" | grep -q '[0-9]'; then
  echo "$(basename "$1") printed no figure matching: $figure" >&2
  exit 1
fi
