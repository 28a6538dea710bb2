# Shared by the benchmarks that play sounds (sourced after work_folder.sh): a
# PulseAudio server of the script's own on a null sink, kept in $work and
# ended with the script. start_sound_server exports PULSE_SERVER naming it;
# when the server does not start it sets $sound_server_failure to why and
# returns 1.
start_sound_server() {
  local runtime=$work/pulse-runtime
  mkdir -p -m 700 "$runtime"
  XDG_RUNTIME_DIR=$runtime HOME=$work pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=no \
    --load=module-null-sink --load="module-native-protocol-unix auth-anonymous=1 socket=$runtime/native" \
    >"$work/pulseaudio.log" 2>&1 &
  running+=("$!")
  for _ in $(seq 50); do [ -S "$runtime/native" ] && break; sleep 0.1; done
  if [ ! -S "$runtime/native" ]; then
    sound_server_failure="pulseaudio did not start: $(tail -1 "$work/pulseaudio.log")"
    return 1
  fi
  export PULSE_SERVER=unix:$runtime/native
}
