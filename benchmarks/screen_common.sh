# Shared by the screen benchmarks (sourced): a Release build of the program,
# the screen probe and the floor program; an Xvfb screen of 1920x1080 (or
# $SCREEN_SIZE) of the benchmark's own; a fresh copy of the program folder for
# each run.
source "$(dirname "$0")/bench_build.sh"
source "$(dirname "$0")/spread.sh"
# The build whose program is measured (another build's folder compares
# before and after a change); the probe and the floor come from $build.
program_build=${PROGRAM_BUILD:-$build}
if [ -z "${ORVALEN_SCREEN_BENCH:-}" ]; then
  need xvfb-run xvfb
  build_bench orvalen program_folder screen_probe floor_clock screen_bench_setup
  ORVALEN_SCREEN_BENCH=1 exec xvfb-run -a -s "-screen 0 ${SCREEN_SIZE:-1920x1080}x24 -dpi 96 -noreset" "$0" "$@"
fi
probe=$build/bin/screen_probe
floor=$build/bin/floor_clock
[ -x "$program_build/program/orvalen" ] ||
  { echo "$(basename "$0"): cannot measure: no program in $program_build/program" >&2; exit 2; }
source "$(dirname "$0")/work_folder.sh"

# A copy of the built program folder in $work/<name> with its own registry
# file and the plan `live` or `count`; sets $program to the program to run.
prepare_program() {
  local dir=$work/$1
  rm -rf "$dir"
  cp -r "$program_build/program" "$dir"
  export ORVALEN_REGISTRY=$work/$1.reg
  rm -f "$ORVALEN_REGISTRY"
  "$build/bin/screen_bench_setup" "$dir" "$ORVALEN_REGISTRY" "$2"
  program=$dir/orvalen
}

# Starts a program in the background; its pid lands in $started.
start() {
  "$@" >/dev/null 2> >(drop_noise) &
  started=$!
  running+=("$started")
}
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Reads "name n=.. min=.. median=.. max=.." from the probe; prints the value
# of one field.
field() { sed -n "s/.*$1=\([-0-9.]*\).*/\1/p" | head -1; }

# The value on the probe's line NAME in OUTPUT; a run that gave none says
# so on standard error (and adds no figure).
probe_value() {
  local value
  value=$(printf '%s\n' "$2" | sed -n "s/^$1 //p" | head -1)
  [ -n "$value" ] || echo "$(basename "$0"): a run gave no $1" >&2
  echo "$value"
}

# Prints "<what>: program ..., floor ..., ratio of medians (and of maxima)";
# ends the script when either has no figure.
compare() {
  local what=$1 program=$2 floor=$3
  local pm fm px fx
  case "$program$floor" in
    *median=*median=*) ;;
    *) echo "$(basename "$0"): no figure for $what (program: '$program', floor: '$floor')" >&2; exit 1 ;;
  esac
  pm=$(echo "$program" | field median); fm=$(echo "$floor" | field median)
  px=$(echo "$program" | field max); fx=$(echo "$floor" | field max)
  echo "$what"
  echo "  program: ${program}"
  echo "  floor:   ${floor}"
  awk -v pm="$pm" -v fm="$fm" -v px="$px" -v fx="$fx" 'BEGIN {
    if (fm > 0 && fx > 0) printf "  ratio:   median %.2fx, max %.2fx\n", pm / fm, px / fx }'
}

# CPU time (s) and resident memory (MB) of a running process.
cpu_seconds() { awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) / hz}' "/proc/$1/stat"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
