#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test
# under one Xvfb server, with one PulseAudio server on a null sink.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVALEN_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
export XDG_RUNTIME_DIR=/tmp/runtime-$(id -u)
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_MEDIA_BACKEND
# The sound server of the run: what the program plays reaches its null sink,
# and the sound tests record the sink's monitor. It ends with the run.
pulse_runtime=$(mktemp -d /tmp/orvalen-pulse.XXXXXX)
XDG_RUNTIME_DIR=$pulse_runtime HOME=$pulse_runtime pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --system=no --load=module-null-sink \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse_runtime/native" \
  >"$pulse_runtime/log" 2>&1 &
pulse_pid=$!
trap 'kill "$pulse_pid" 2>/dev/null; wait "$pulse_pid" 2>/dev/null; rm -rf "$pulse_runtime"' EXIT
for _ in $(seq 100); do [ -S "$pulse_runtime/native" ] && break; sleep 0.1; done
if [ ! -S "$pulse_runtime/native" ]; then
  echo "The sound server did not start:" >&2
  cat "$pulse_runtime/log" >&2
  exit 1
fi
export PULSE_SERVER=unix:$pulse_runtime/native
# Leaks inside the system's graphics and media libraries are not ours to fix.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1920x1080x24 -dpi 96 -noreset" \
  ctest --test-dir build/test --output-on-failure -j"$(nproc)" "$@"
