#!/bin/bash
# Statistics figures with 10,000 recorded runs (a Release build of its own):
#  - opening the window: reading timesum, filling and showing the list
#  - exporting the lines to xlsx and to CSV (building the table included)
# Each as min, median and max over 10 runs, on an Xvfb screen.
#   benchmarks/statistics_bench.sh [runs]     default 10
source "$(dirname "$0")/bench_build.sh"
need xvfb-run xvfb
build_bench statistics_bench
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$build/bin/statistics_bench" "${1:-10}" 2> >(drop_noise)
