# Shared by the benchmark scripts (sourced): the source and build folders, the
# build of a benchmark's own targets (Release, no tests, in $BUILD_DIR or
# build-bench), the tools a script needs and the environment the program runs
# in.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}

# need TOOL PACKAGE: a script that cannot run without TOOL says so and ends.
need() {
  command -v "$1" >/dev/null || { echo "$(basename "$0"): cannot measure: $1 is missing (apt-get install $2)" >&2; exit 2; }
}
need cmake cmake
need ninja ninja-build

# build_bench TARGET...: a failed build shows its output.
build_bench() {
  local log
  log=$(mktemp)
  if ! { cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVALEN_BUILD_TESTS=OFF &&
         cmake --build "$build" --target "$@" -j3; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "$(basename "$0"): cannot measure: the build of $* failed" >&2
    exit 2
  fi
  rm -f "$log"
}

# What a program measured says on standard error goes on to the script's,
# but for the lines every Qt program prints on a headless X server without a
# sound server: drop_noise filters them. Use: program 2> >(drop_noise)
drop_noise() {
  grep -v -E 'propagateSizeHints|PulseAudioService|pa_context_connect|Failed to connect: Connection refused|No RHI backend|A stop signal came: the program closes' >&2 || true
}

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/runtime-$(id -u)}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
unset QT_MEDIA_BACKEND
export QT_QPA_PLATFORM=xcb
