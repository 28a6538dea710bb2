#!/bin/bash
# How long 停止 holds the program's event loop while the final count-down's
# loop plays (the default plan's Timeout.wav), beside 停止 of the same run
# with its sounds switched off: a 6 s plan whose final count-down loops from
# 2 s in, started with its hotkey (Ctrl+Alt+S) and stopped with its hotkey
# (Ctrl+Alt+T) 1.5 s later, on a PulseAudio server of the benchmark's own (a
# null sink) and an Xvfb screen of 1920x1080. The figure is the longest time
# between two turns of the event loop in the 500 ms from the stop key,
# measured inside the program by benchmarks/loop_gap_probe; 10 stops of each
# (or the given number), alternately.
#   benchmarks/screen_stop_sound_bench.sh [stops]     default 10
if [ -z "${ORVALEN_SCREEN_BENCH:-}" ]; then
  source "$(dirname "$0")/bench_build.sh"
  need pulseaudio pulseaudio
  need xdotool xdotool
  build_bench loop_gap_probe
fi
source "$(dirname "$0")/screen_common.sh"
stops=${1:-10}

source "$(dirname "$0")/sound_server.sh"
start_sound_server || { echo "$(basename "$0"): cannot measure: $sound_server_failure" >&2; exit 2; }
export QT_PLUGIN_PATH=$build/bench-plugins QT_QPA_GENERIC_PLUGINS=loopgap:keys

# The hold after the stop key in one run of the plan MODE (loopstop or
# silentstop): the probe's second line (its first is the start key's).
stop_gap() {
  local out=$work/gap.out
  prepare_program stop "$1"
  "$program" >"$out" 2> >(drop_noise) &
  local pid=$!
  running+=("$pid")
  sleep 2
  xdotool key ctrl+alt+s
  sleep 3.5
  xdotool key ctrl+alt+t
  for _ in $(seq 50); do
    [ "$(grep -c key_gap_ms "$out" 2>/dev/null)" -ge 2 ] && break
    sleep 0.1
  done
  stop "$pid"
  local gap
  gap=$(sed -n 's/^key_gap_ms \([0-9.]*\).*/\1/p' "$out" | sed -n 2p)
  [ -n "$gap" ] || echo "$(basename "$0"): a run of $1 gave no figure for its stop key" >&2
  echo "$gap"
}

looping=""; silent=""
for i in $(seq "$stops"); do
  looping+=$(stop_gap loopstop)$'\n'
  silent+=$(stop_gap silentstop)$'\n'
done
for setting in looping silent; do
  figures=$(echo "${!setting}" | spread)
  [ -n "$figures" ] || { echo "$(basename "$0"): no figure for the $setting stops" >&2; exit 1; }
  echo "停止, the final count-down's sound $setting: longest hold of the event loop in the 500 ms from the key (ms, $stops stops)"
  echo "  $figures"
done
