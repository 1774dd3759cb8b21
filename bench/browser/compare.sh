#!/usr/bin/env bash
# Click-to-shown on the browser's main road: a folder of 200 JPEGs of 12 megapixels is
# listed, one file is clicked and the picture stands fitted in the large view (441 x 441).
# Process against process with vipsthumbnail making the same fitted picture of the same
# file; then the in-process figures. Prints the ratio (ours / theirs; below 1.0 is faster).
# Usage: bench/browser/compare.sh [build folder]
set -euo pipefail
source "$(dirname "$0")/../common.sh"
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build/bench}"
demo="$build/bench-tools/glim_browser_demo"
runs="${RUNS:-10}"
if [ ! -x "$demo" ] || [ ! -x "$build/bench/bench_browser" ]; then
  cmake -S "$here/../.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target glim_browser_demo bench_browser >/dev/null
fi
command -v vipsthumbnail >/dev/null || { echo "vipsthumbnail is missing (scripts/glimmerpane.sh deps)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$demo" --make-folder "$work/pictures" 200
file="$work/pictures/IMG_0100.jpg"
export QT_QPA_PLATFORM=offscreen


ours=$(per_run "$demo" --click-once "$work/pictures" IMG_0100.jpg)
vips=$(per_run vipsthumbnail "$file" --size 441x441 -o "$work/vips.jpg")
echo "click-to-shown, one process per run (start, list 200 files, click, fitted), $runs runs each"
printf '%-30s ours %7s ms   vipsthumbnail %7s ms   ratio %sx\n' "12 MP into the large view" "$ours" "$vips" \
  "$(ratio "$ours" "$vips")"
echo "in-process (Google Benchmark, same folder):"
GLIM_BENCH_CLICK_FOLDER="$work/pictures" "$build/bench/bench_browser" --benchmark_filter=BM_ClickToShown 2>/dev/null |
  grep -E '^BM_'
