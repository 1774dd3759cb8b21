#!/usr/bin/env bash
# The batch effects' Resize over a folder of photographs against the peers' command-line
# batch tools: 100 JPEGs of 12 megapixels (4000 x 3000) fitted into 350 x 260 and written
# as JPEG of quality 80, by
#   ours           glim_batch_once (the window's per-file work, one file after another)
#   vipsthumbnail  --size 350x260, output "%s.jpg[Q=80]"
#   mogrify        mogrify-im6.q16 -resize 350x260 -quality 80 -format jpg
# A person waits for the whole batch, so each tool is timed as one whole process over all
# files (start-up, reading, scaling, writing), best of GLIM_BATCH_RUNS runs (default 3);
# the peak memory is the largest resident size of that process. Ours works on one thread;
# the peers are timed once on one thread (VIPS_CONCURRENCY=1, -limit thread 1) for the
# like-for-like ratio and once with their own thread defaults.
# Prints files per second and peak memory, and one RATIO line per comparison.
#
#   bench/batch/compare.sh [build folder]     GLIM_BATCH_FILES=10 for a quick run
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build/bench}"
once="$build/bench-tools/glim_batch_once"
files="${GLIM_BATCH_FILES:-100}"
runs="${GLIM_BATCH_RUNS:-3}"
if [ ! -x "$once" ]; then
  cmake -S "$here/../.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target glim_batch_once >/dev/null
fi
for tool in vipsthumbnail mogrify-im6.q16 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/glimmerpane.sh deps)"; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/glim-batch-compare.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
echo "making $files test photographs of 4000 x 3000 (fixed seeds) ..."
seq 1 "$files" | xargs -P "${GLIM_JOBS:-3}" -I{} "$once" --make 4000 3000 {} "$work/in/photo{}.jpg"
inputs=("$work/in"/*.jpg)

# Runs a command over a fresh output folder; prints "<milliseconds> <peak KiB>", the best
# time of the runs with the peak memory of that run.
measure() {
  local best="" best_kib="" start end ms kib
  for _ in $(seq "$runs"); do
    rm -rf "$work/out" && mkdir "$work/out"
    start=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$work/peak" "$@" >/dev/null 2>"$work/stderr" || {
      echo "failed: $*" >&2
      cat "$work/stderr" >&2
      exit 1
    }
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    kib=$(tail -n 1 "$work/peak")
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms best_kib=$kib; fi
  done
  [ "$(ls "$work/out" | wc -l)" -eq "$files" ] || { echo "wrong number of outputs from: $1" >&2; exit 1; }
  echo "$best $best_kib"
}

report() {
  local label="$1" ms="$2" kib="$3"
  awk -v l="$label" -v ms="$ms" -v kib="$kib" -v n="$files" \
    'BEGIN { printf "%-36s %8d ms  %7.1f files/s  peak %7.1f MiB\n", l, ms, n * 1000 / ms, kib / 1024 }'
}
ratio_line() {
  local work_name="$1" mine="$2" peer="$3" theirs="$4" note="$5"
  awk -v w="$work_name" -v a="$mine" -v p="$peer" -v b="$theirs" -v note="$note" \
    'BEGIN { printf "RATIO|%s|%d|%s|%d|%.2f|%s\n", w, a, p, b, a / b, note }'
}

out="$work/out"
read -r our_ms our_kib < <(measure "$once" "$out" 350 260 80 "${inputs[@]}")
vips=(vipsthumbnail --size 350x260 -o "$out/%s.jpg[Q=80]" "${inputs[@]}")
im=(-path "$out" -resize 350x260 -quality 80 -format jpg "${inputs[@]}")
read -r vips1_ms vips1_kib < <(measure env VIPS_CONCURRENCY=1 "${vips[@]}")
read -r im1_ms im1_kib < <(measure mogrify-im6.q16 -limit thread 1 "${im[@]}")
read -r vips_ms vips_kib < <(measure "${vips[@]}")
read -r im_ms im_kib < <(measure mogrify-im6.q16 "${im[@]}")

echo "batch resize of $files JPEGs (4000 x 3000) into 350 x 260, quality 80; best of $runs, whole process"
report "ours (one thread)" "$our_ms" "$our_kib"
report "vipsthumbnail, one thread" "$vips1_ms" "$vips1_kib"
report "mogrify-im6.q16, one thread" "$im1_ms" "$im1_kib"
report "vipsthumbnail, its own threads" "$vips_ms" "$vips_kib"
report "mogrify-im6.q16, its own threads" "$im_ms" "$im_kib"
work_name="batch resize ${files}x12MP to 350x260 q80"
ratio_line "$work_name" "$our_ms" vipsthumbnail "$vips1_ms" "whole process, one thread each, both shrink on load"
ratio_line "$work_name" "$our_ms" "mogrify-im6.q16" "$im1_ms" "whole process, one thread each; mogrify decodes whole"
ratio_line "$work_name" "$our_ms" "vipsthumbnail (threads)" "$vips_ms" "whole process, ours one thread, peer its threads"
ratio_line "$work_name" "$our_ms" "mogrify-im6.q16 (threads)" "$im_ms" "whole process, ours one thread, peer its threads"
