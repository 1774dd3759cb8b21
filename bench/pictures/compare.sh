#!/usr/bin/env bash
# Decode and fit a 24-megapixel JPEG into the large view's box (441 x 441 pixels) and a
# 12-megapixel one into a thumbnail box (121 x 92), against vipsthumbnail and djpeg -scale
# on the same files, process against process, and prints the ratios (ours / theirs; below
# 1.0 is faster). Usage: bench/pictures/compare.sh [build folder]
set -euo pipefail
source "$(dirname "$0")/../common.sh"
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build/bench}"
once="$build/bench-tools/glim_fit_once"
runs="${RUNS:-10}"
if [ ! -x "$once" ]; then
  cmake -S "$here/../.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target glim_fit_once bench_pictures_fit >/dev/null
fi
for tool in vipsthumbnail djpeg; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/glimmerpane.sh deps)"; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$once" --make 6000 4000 "$work/photo24.jpg"
"$once" --make 4000 3000 "$work/photo12.jpg"


compare() {
  local label="$1" file="$2" twips_w="$3" twips_h="$4" px_w="$5" px_h="$6"
  local ours vips djpeg
  ours=$(per_run "$once" "$file" "$twips_w" "$twips_h" "$work/ours.ppm")
  vips=$(per_run vipsthumbnail "$file" --size "${px_w}x${px_h}" -o "$work/vips.jpg")
  djpeg=$(per_run sh -c "djpeg -scale 1/8 '$file' > '$work/djpeg.ppm'")
  printf '%-34s ours %7s ms   vipsthumbnail %7s ms   djpeg -scale 1/8 %7s ms\n' "$label" "$ours" "$vips" "$djpeg"
  printf '%-34s ratio to vipsthumbnail %sx   ratio to djpeg %sx\n' "" "$(ratio "$ours" "$vips")" "$(ratio "$ours" "$djpeg")"
}

echo "decode + fit, one process per picture, $runs runs each"
compare "24 MP into the large view box" "$work/photo24.jpg" 6615 6615 441 441
compare "12 MP into a thumbnail box" "$work/photo12.jpg" 1815 1380 121 92

if [ -x "$build/bench/bench_pictures_fit" ]; then
  echo "in-process (Google Benchmark, same files):"
  GLIM_BENCH_JPEG_24="$work/photo24.jpg" GLIM_BENCH_JPEG_12="$work/photo12.jpg" \
    "$build/bench/bench_pictures_fit" --benchmark_format=console 2>/dev/null | grep -E '^BM_'
fi
