#!/usr/bin/env bash
# A screenshot of the browser and the large view as a new user meets them: a folder of 200
# JPEGs of 12 megapixels is opened under a virtual X display, one picture is clicked, and
# the screen is saved as a PNG. Usage: bench/browser/screenshot.sh [shot.png] [file name]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
shot="$(realpath -m "${1:-shot.png}")"
name="${2:-IMG_0100.jpg}"
build="$root/build/bench"
"$root/scripts/glimmerpane.sh" deps
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLIM_TESTS=OFF >/dev/null
cmake --build "$build" --target glim_browser_demo >/dev/null
demo="$build/bench-tools/glim_browser_demo"

work="$(mktemp -d)"
display=":78"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
"$demo" --make-folder "$work/pictures" 200
sleep 1
DISPLAY="$display" HOME="$work" XDG_RUNTIME_DIR="$work" "$demo" --quit-after 6000 "$work/pictures" "$name" &
demo_pid=$!
sleep 4
DISPLAY="$display" import -window root "$shot"
wait "$demo_pid" || true
echo "$shot"
