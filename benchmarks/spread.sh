# Shared by the benchmark scripts (sourced): min / median / max of the
# numbers on stdin, one a line ("n=.. min=.. median=.. max=.."). With no
# number it says so on standard error and fails, so that a measure that
# gave nothing ends the script instead of printing an empty figure.
spread() {
  grep -E '^-?[0-9]+(\.[0-9]+)?$' | sort -g | awk '{v[NR]=$1} END {
    if (NR == 0) { print "no figure: the measure gave no number" > "/dev/stderr"; exit 1 }
    m = NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2
    printf "n=%d min=%.1f median=%.1f max=%.1f\n", NR, v[1], m, v[NR] }'
}
