#!/usr/bin/env bash
# A Visual Effects item through the window, as a person waits for it: the program is started
# on a 6000 x 4000 photograph shown fitted in the large view, the way to Visual Effects >
# Filter > Emboss is typed, and Return is timed until the embossed picture stands whole on
# the screen of a real X server (Xvfb 1920x1080 + openbox), watched by bench/step/step-probe.c.
# The picture has a solid frame; Emboss makes a flat area mid-grey (7F7F7F), so the grey frame
# is the embossed picture. One effect per process, a fresh home each run.
#
# Held against
#   in process   glim_effect_once: the same work without the window (the whole picture read
#                from its file, the effect, the result made a picture again), once in a fresh
#                process, as the window's effect is the first in its process (fresh picture
#                memory costs much on this machine, see bench/README.md, "New picture memory"), median
#                of RUNS processes. Like for like: the difference is what the window adds
#                (its progress bar, the locking of the windows, the undo copy, the fitting
#                and painting).
#   vips conv    the same 3x3 integer kernel as a whole process on one thread
#                (VIPS_CONCURRENCY=1): reads the JPEG, convolves, writes a raw .v file. Not
#                like for like: its start-up is in it, ours is not, and ours also shows it.
#
# Usage: bench/effectview/compare.sh [build folder]
#   RUNS=5 PACE_MS=1000            runs (processes) per build, pace before each key
#   OURS_BEFORE=/path/to/glimmerpane  an earlier build of ours as a row of its own
#   OURS_CLICK=X,Y                 where ours' first list entry stands (817,257)
# Prints the median and best of each build and the RATIO lines (medians).
set -euo pipefail
source "$(dirname "$0")/../common.sh"
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build/bench}" && pwd)"
runs="${RUNS:-5}"
pace="${PACE_MS:-1000}"
program="$build/src/app/glimmerpane"
once="$build/bench-tools/glim_effect_once"
if [ ! -x "$program" ] || [ ! -x "$once" ]; then
  build_release "$build" glimmerpane glim_effect_once
fi
for need in Xvfb openbox gcc vips; do
  command -v "$need" >/dev/null || { echo "effect through the window: skipped, $need is missing (scripts/glimmerpane.sh deps)"; exit 0; }
done

work="$(mktemp -d)"
trap 'stop_x_server; rm -rf "$work"' EXIT
gcc -O2 -o "$work/step-probe" "$here/../step/step-probe.c" -lXrender -lX11 -l:libXtst.so.6 -lm

frame=C83296
embossed=7F7F7F
mkdir "$work/photos"
picture="$work/photos/IMG_0001.jpg"
"$once" --make 6000 4000 "$frame" "$picture"

start_x_server
rows=ours
[ -n "${OURS_BEFORE:-}" ] && rows="ours-before ours"

run_once() { # name
  local name=$1 home exe="$program"
  [ "$name" = ours-before ] && exe="$OURS_BEFORE"
  home="$(mktemp -d "$work/home.XXXX")"
  printf '[GLOBAL]\r\nADDSHORTCUT=0\r\nWARNSIZE=15000\r\n[SAVED]\r\nLARGEAUTO=1\r\n' >"$home/glimPa_settings.ini"
  (cd "$work/photos" && HOME="$home" GLIMMERPANE_HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" \
    exec "$exe" "$picture") >"$home/out.log" 2>&1 &
  local pid=$!
  # Emb&oss shares its letter with C&ontrast: the second "o" stands on it.
  STEP_CLICK="${OURS_CLICK:-817,257}" STEP_KEYS_BEFORE="Alt_L+e f o o" \
    "$work/step-probe" Return "$pace" 16 20000 8 2 120000 0.06 1.5 "$frame" "$embossed" |
    awk -v v="$name" '$1 == "step" { print v, $3 } $1 == "timeout" { print "timeout", v, $2 > "/dev/stderr" }' \
      >>"$work/times" || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
}

: >"$work/times"
for ((r = 0; r < runs; r++)); do
  for name in $(printf '%s\n' $rows | shuf); do run_once "$name"; done
done
inproc="$(for ((r = 0; r < runs; r++)); do "$once" "$picture" emboss 1; done | sort -n | awk '{ t[NR] = $1 }
  END { print NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }')"
printf '3 3 1 127\n-1 0 0\n0 0 0\n0 0 1\n' >"$work/emboss.mat"
vips_ms="$(VIPS_CONCURRENCY=1 best_ms vips conv "$picture" "$work/out.v" "$work/emboss.mat" --precision integer)"

echo "Emboss 6000x4000, Return to picture shown, ${runs} runs, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg):" >&2
sort -k1,1 -k2,2n "$work/times" | awk '
  { t[$1, ++n[$1]] = $2 }
  END { for (k in n) { m = n[k]; med = m % 2 ? t[k, (m + 1) / 2] : (t[k, m / 2] + t[k, m / 2 + 1]) / 2
        printf "%s %.1f %.1f %.1f %d\n", k, med, t[k, 1], t[k, m], m } }' | sort >"$work/summary"
awk '{ printf "  %-12s median %7.1f ms  best %7.1f  worst %7.1f  (%d runs)\n", $1, $2, $3, $4, $5 }' "$work/summary" >&2
echo "  in process   median ${inproc} ms (read, effect, picture again, fresh process); vips conv whole process best ${vips_ms} ms" >&2
while read -r name median best _ _; do
  print_ratio "Emboss 6000x4000 through the window ($name)" "$median" "the same effect in process" "$inproc" \
    "Return to the whole picture on screen, Xvfb + openbox, median of $runs processes (best $best); in process: read, effect, result, once in a fresh process, median of $runs, no window"
  print_ratio "Emboss 6000x4000 through the window ($name)" "$median" "vips conv (whole process, 1 thread)" "$vips_ms" \
    "not like for like: vips' time includes its start-up and writes a raw file, ours shows the picture; same 3x3 integer kernel"
done <"$work/summary"
