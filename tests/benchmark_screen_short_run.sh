#!/bin/bash
# The screen benchmarks' programs in a short run, on an X server of their own
# (the probe watches the whole screen, so no other test may show a window on
# it): the probe stamps the floor clock's digit changes and its first frame;
# the loop-gap plugin reports the floor program's longest hold of the event
# loop; screen_bench_setup prepares a copy of the program folder with a
# ten-minute count, and the probe stamps the program's first frame and its
# first digit change after the start hotkey; with a plan whose final
# count-down loops its sound, the loop-gap plugin reports the program's hold
# after the stop hotkey. Fails when a step fails or gives no figure.
#   benchmark_screen_short_run.sh BIN_DIR PROGRAM_DIR BENCH_PLUGIN_DIR
set -euo pipefail
if [ -z "${SCREEN_SHORT_RUN:-}" ]; then
  SCREEN_SHORT_RUN=1 exec xvfb-run -a -s "-screen 0 1280x720x24 -dpi 96 -noreset" "$0" "$@"
fi
bin=$1 template=$2 plugins=$3
source "$(dirname "$0")/../benchmarks/work_folder.sh"

# figure NAME OUTPUT: prints the line of OUTPUT that starts with NAME and
# holds a number; fails when there is none.
figure() {
  printf '%s\n' "$2" | grep -E "^$1 .*[0-9]" || { echo "no figure $1 in: $2" >&2; return 1; }
}

"$bin/floor_clock" live >/dev/null &
running+=("$!")
sleep 1
out=$("$bin/screen_probe" clock 3)
figure after_second_ms "$out"
kill "${running[-1]}"

out=$("$bin/screen_probe" launch 20 "$bin/floor_clock" still)
figure first_frame_ms "$out"

QT_PLUGIN_PATH=$plugins QT_QPA_GENERIC_PLUGINS=loopgap "$bin/floor_clock" still >"$work/gap" &
running+=("$!")
for _ in $(seq 100); do grep -q loop_gap_ms "$work/gap" && break; sleep 0.1; done
figure loop_gap_ms "$(cat "$work/gap")"
kill "${running[-1]}"

cp -r "$template" "$work/program"
export ORVALEN_REGISTRY=$work/registry.reg
"$bin/screen_bench_setup" "$work/program" "$ORVALEN_REGISTRY" count
out=$("$bin/screen_probe" launch 60 "$work/program/orvalen")
figure first_frame_ms "$out"

"$work/program/orvalen" >/dev/null &
running+=("$!")
sleep 3
out=$("$bin/screen_probe" count 4 ctrl+alt+s)
figure first_digit_change_after_key_ms "$out"
kill "${running[-1]}"
wait "${running[-1]}" 2>/dev/null || true

"$bin/screen_bench_setup" "$work/program" "$ORVALEN_REGISTRY" loopstop
QT_PLUGIN_PATH=$plugins QT_QPA_GENERIC_PLUGINS=loopgap:keys "$work/program/orvalen" >"$work/keys" &
running+=("$!")
sleep 3
xdotool key ctrl+alt+s
sleep 3.5
xdotool key ctrl+alt+t
for _ in $(seq 50); do [ "$(grep -c key_gap_ms "$work/keys")" -ge 2 ] && break; sleep 0.1; done
figure key_gap_ms "$(sed -n 2p "$work/keys")"
