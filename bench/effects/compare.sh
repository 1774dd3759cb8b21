#!/usr/bin/env bash
# Times the effects and the JPEG writer against vips, ImageMagick and cjpeg on the same
# 6000 x 4000 picture, one thread each, and prints our time divided by theirs.
#
#   bench/effects/compare.sh <build folder>
#
# The peers work from files, so their own reading and writing is taken off: each peer
# operation is timed together with a plain copy of the same picture through the same
# tool (vips on its native .v format, ImageMagick on its .mpc cache format, both of which
# map the pixels straight in), and the copy's time is subtracted. cjpeg is timed whole
# (reading a PPM from the page cache costs it little); our writer is timed whole as well,
# file writing included. Times are processor time (user + system) rather than wall time,
# so that other work on a shared machine does not blur them; every time is the best of
# several runs (GLIM_COMPARE_RUNS, default 5).
set -euo pipefail
build="${1:?build folder}"
bench="$build/bench/effects_bench"
[ -x "$bench" ] || { echo "missing $bench (build the benchmarks first)"; exit 1; }
runs="${GLIM_COMPARE_RUNS:-5}"
im="$(command -v convert-im6.q16 || true)"
vips="$(command -v vips || true)"
cjpeg="$(command -v cjpeg || true)"

work="$(mktemp -d "${TMPDIR:-/tmp}/glim-effects-compare.XXXXXX")"
trap 'rm -rf "$work"' EXIT
GLIM_BENCH_WRITE_PPM="$work/in.ppm" "$bench"
export VIPS_CONCURRENCY=1

# Best processor time (user + system) of a command, in milliseconds.
best_ms() {
  local best="" spent ms
  for _ in $(seq "$runs"); do
    spent=$( { TIMEFORMAT='%3U %3S'; time "$@" >/dev/null 2>&1; } 2>&1 )
    ms=$(awk -v t="$spent" 'BEGIN { split(t, p, " "); printf "%d", (p[1] + p[2]) * 1000 }')
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

# Our times (ms) from Google Benchmark, one per operation name.
GLIM_BENCH_PICTURE="$work/in.ppm" "$bench" --benchmark_format=csv \
  --benchmark_filter='^(flop|flip|rotate90|rotate180|invert|greyscale|resample_half|jpeg_q85)/' \
  2>/dev/null >"$work/ours.csv"
# Column 4 is the processor time, like the peers' figures.
ours() { awk -F, -v n="$1" 'index($1, "\"" n "/") == 1 { printf "%.1f", $4 }' "$work/ours.csv"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b !~ /^[0-9.]+$/ || b <= 0) print "n/a"; else printf "%.2fx", a / b }'; }
# A peer time with the copy baseline taken off; "noise" when the operation costs the peer
# less than 5 % of the copy, too little to tell apart from the copy's own spread.
minus() { local d=$(( $1 - $2 )); if [ $(( d * 20 )) -lt "$2" ]; then echo noise; else echo "$d"; fi; }

printf '%-16s %10s %14s %8s %14s %8s\n' operation "ours ms" "vips ms" ratio "imagemagick ms" ratio
declare -A vips_op=(
  [flop]="flip \$in \$out horizontal"
  [flip]="flip \$in \$out vertical"
  [rotate90]="rot \$in \$out d90"
  [rotate180]="rot \$in \$out d180"
  [invert]="invert \$in \$out"
  [greyscale]="colourspace \$in \$out b-w"
  [resample_half]="resize \$in \$out 0.5 --kernel linear"
)
declare -A im_op=(
  [flop]="-flop" [flip]="-flip" [rotate90]="-rotate 90" [rotate180]="-rotate 180" [invert]="-negate"
  [greyscale]="-colorspace Gray" [resample_half]="-filter Triangle -resize 50%"
)
vips_base=0 im_base=0
if [ -n "$vips" ]; then
  "$vips" copy "$work/in.ppm" "$work/in.v"
  vips_base=$(best_ms "$vips" copy "$work/in.v" "$work/base.v")
fi
if [ -n "$im" ]; then
  "$im" -limit thread 1 "$work/in.ppm" "$work/in.mpc"
  im_base=$(best_ms "$im" -limit thread 1 "$work/in.mpc" "$work/base.mpc")
fi
for op in flop flip rotate90 rotate180 invert greyscale resample_half; do
  mine=$(ours "$op")
  v="-" vr="-" m="-" mr="-"
  if [ -n "$vips" ]; then
    in="$work/in.v" out="$work/out.v"
    eval "set -- ${vips_op[$op]}"
    v=$(minus "$(best_ms "$vips" "$@")" "$vips_base")
    vr=$(ratio "$mine" "$v")
  fi
  if [ -n "$im" ]; then
    # shellcheck disable=SC2086
    m=$(minus "$(best_ms "$im" -limit thread 1 "$work/in.mpc" ${im_op[$op]} "$work/out.mpc")" "$im_base")
    mr=$(ratio "$mine" "$m")
  fi
  printf '%-16s %10s %14s %8s %14s %8s\n' "$op" "$mine" "$v" "$vr" "$m" "$mr"
done
if [ -n "$cjpeg" ]; then
  c=$(best_ms "$cjpeg" -quality 85 -baseline -outfile "$work/cjpeg.jpg" "$work/in.ppm")
  mine=$(ours jpeg_q85)
  printf '%-16s %10s %14s %8s   (cjpeg -quality 85 -baseline)\n' jpeg_q85 "$mine" "$c" "$(ratio "$mine" "$c")"
fi
echo "(vips copy baseline ${vips_base} ms and ImageMagick copy baseline ${im_base} ms taken off the peer times)"
