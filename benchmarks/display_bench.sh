#!/bin/bash
# Display figures on an Xvfb screen of 1920x1080 (a Release build of its own):
#  - process start to the first painted frame of the display (10 starts)
#  - one clock-panel repaint with new digits over a 1920x1080 background
#    picture (500 repaints)
#  - CPU used while the display shows a static plan (each of 5 seconds)
# Each as min, median and max.
#   benchmarks/display_bench.sh [starts]     default 10
source "$(dirname "$0")/bench_build.sh"
source "$(dirname "$0")/spread.sh"
need xvfb-run xvfb
build_bench display_bench
bench=$build/bin/display_bench
starts=${1:-10}

run() {
  xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash -c "$1" "$bench" "$starts" 2> >(drop_noise)
}

times=$(run '
  for i in $(seq "$1"); do
    t0=$(date +%s%3N)
    t1=$("$0" first-frame | tail -1)
    echo $((t1 - t0))
  done')
first=$(echo "$times" | spread)
echo "first painted frame after the process start (ms, $starts starts): $first"
repaint=$(run '"$0" repaint 500')
echo "clock repaint over a 1920x1080 background picture (500 repaints): $repaint"
idle=$(run '"$0" idle 5')
echo "idle CPU with a static plan (% of one core, each of 5 s): $idle"
