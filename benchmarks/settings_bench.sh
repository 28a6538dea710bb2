#!/bin/bash
# Settings window figures on an Xvfb screen of 1920x1080 under openbox, when
# it is installed (a Release build of its own): the desktop menu's 设置 to the
# painted window, and 应用 to the display painted with the new plan; min,
# median and max of 20 runs; 应用 with a 10 MB TimeData.db, of 10 runs.
#   benchmarks/settings_bench.sh [runs]     default 20
source "$(dirname "$0")/bench_build.sh"
need xvfb-run xvfb
build_bench settings_bench
bench=$build/bin/settings_bench
command -v openbox >/dev/null || echo "settings_bench.sh: openbox is not installed: measured without a window manager" >&2
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash -c '
  if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & sleep 1; fi
  exec "$0" "$1"' "$bench" "${1:-20}" 2> >(drop_noise)
