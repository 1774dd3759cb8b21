#!/usr/bin/env bash
# Launch to picture: the program started with a JPEG (0.5, 12 and 24 megapixels) until the
# whole picture stands on the screen of a real X server (Xvfb 1920x1080 + openbox), against
# the bare Qt program showing the same picture at the same size (the toolkit's floor: the
# like-for-like row) and every installed peer viewer, which show the picture fitted into
# their own, larger windows. Whole processes, fresh home each run, wall clock from the
# launch, median of $RUNS runs after 2 warm-ups, each viewer's runs one after the other.
# Prints one RATIO line per comparison (ours / theirs; below 1.0 is faster).
# Usage: bench/launch/compare.sh [build folder]   (RUNS=15 for a steadier figure)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build/bench}"
tool="${LAUNCH_TO_PICTURE_TOOL:-/work/shared/tools/launch-to-picture}"
runs="${RUNS:-11}"
if [ ! -f "$tool/launch-to-picture.py" ]; then
  echo "launch to picture: skipped, the measuring tool is not at $tool (set LAUNCH_TO_PICTURE_TOOL)"
  exit 0
fi
for need in Xvfb openbox; do
  command -v "$need" >/dev/null || { echo "launch to picture: skipped, $need is missing (scripts/glimmerpane.sh deps)"; exit 0; }
done
program="$build/src/app/glimmerpane"
if [ ! -x "$program" ]; then
  cmake -S "$here/../.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target glimmerpane >/dev/null
fi
floor="$build/launch-qtfloor/qtfloor"
if [ ! -x "$floor" ]; then
  cmake -S "$tool/qtfloor" -B "$build/launch-qtfloor" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build/launch-qtfloor" >/dev/null
fi

# The large view fits the picture into 441 x 441 pixels: the floor gets the same box.
viewers="glimmerpane,qtfloor"
for peer in feh qimgv gwenview geeqie eog gthumb lximage-qt ristretto; do
  command -v "$peer" >/dev/null && viewers="$viewers,$peer"
done
pictures="jpeg-0.5mp,jpeg-12mp,jpeg-24mp"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
QTFLOOR_EXE="$floor" python3 "$tool/launch-to-picture.py" suite --glimmerpane "$program" \
  --viewers "$viewers" --pictures "$pictures" --runs "$runs" --warmup 2 --env QTFLOOR_BOX=441x441 | tee "$out" >&2

# Summary lines read "<viewer> <picture> <median> (<min>-<max>) ...".
awk -v cores="$(nproc)" '
  NF >= 3 && $3 ~ /^[0-9.]+$/ { median[$1 "|" $2] = $3; seen[$1] = 1; if (!($2 in pics)) { pics[$2] = 1; order[++n] = $2 } }
  END {
    for (i = 1; i <= n; i++) {
      p = order[i]; ours = median["glimmerpane|" p]
      if (ours == "") continue
      for (v in seen) {
        if (v == "glimmerpane" || median[v "|" p] == "") continue
        note = v == "qtfloor" ? "whole process under Xvfb + openbox, bare Qt program, same 441-pixel box: like for like" \
                              : "whole process under Xvfb + openbox; not like for like: ours fits the picture into the 441-pixel box, the peer into its own window of up to the whole screen (more pixels to scale and paint)"
        printf "RATIO|launch to picture, %s|%s|%s|%s|%.2f|%s, %d cores\n", p, ours, v, median[v "|" p], ours / median[v "|" p], note, cores
      }
    }
  }' "$out"
