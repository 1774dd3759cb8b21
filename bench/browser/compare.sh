#!/usr/bin/env bash
# Click-to-shown on the browser's main road: a folder of 200 JPEGs of 12 megapixels is
# listed, one file is clicked and the picture stands fitted in the large view (441 x 441).
# A whole process of ours (start, list, click, fitted, end) under a real X server with a
# window manager, against a whole vipsthumbnail process making the same fitted picture of
# the same file; best of several runs each. Then the in-process figures.
# Usage: bench/browser/compare.sh [build folder]
set -euo pipefail
source "$(dirname "$0")/../common.sh"
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build/bench}"
demo="$build/bench-tools/glim_browser_demo"
runs="${RUNS:-10}"
if [ ! -x "$demo" ] || [ ! -x "$build/bench/bench_browser" ]; then
  build_release "$build" glim_browser_demo bench_browser
fi
for tool in vipsthumbnail Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/glimmerpane.sh deps)"; exit 1; }
done

work="$(mktemp -d)"
trap 'stop_x_server; rm -rf "$work"' EXIT
"$demo" --make-folder "$work/pictures" 200
file="$work/pictures/IMG_0100.jpg"
start_x_server
export HOME="$work" XDG_RUNTIME_DIR="$work"

ours=$(best_ms "$demo" --click-once "$work/pictures" IMG_0100.jpg)
vips=$(best_ms vipsthumbnail "$file" --size 441x441 -o "$work/vips.jpg")
print_ratio "browser: start, list 200, click, 12 MP fitted" "$ours" "vipsthumbnail (whole process)" "$vips" \
  "whole process each, ours under Xvfb + openbox; ours also starts its windows and lists the folder, vips writes a JPEG"
echo "in-process (Google Benchmark, same folder):"
GLIM_BENCH_CLICK_FOLDER="$work/pictures" "$build/bench/bench_browser" --benchmark_filter=BM_ClickToShown 2>/dev/null |
  grep -E '^BM_'
