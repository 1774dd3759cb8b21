#!/usr/bin/env bash
# Stepping through photographs at a viewing pace: a folder of JPEGs (12 and 24 megapixels) is
# opened at its first picture, and a key brings the next one every PACE_MS after the one
# before stood on the screen, as a person looks at each picture and then steps on. Each step
# is timed from the key's press until the whole next picture stands on the screen of a real X
# server (Xvfb 1920x1080 + openbox), watched by bench/step/step-probe.c. Whole processes, a
# fresh home each run, the viewers' runs interleaved round by round.
#
# Ours steps with Down in the browser's file list and shows the picture fitted into the large
# view's 441 x 441 box; qimgv (Right) and feh (Right, --scale-down) show it fitted into their
# own windows, which are larger: their pictures are scaled to more pixels than ours.
#
# Usage: bench/step/compare.sh [build folder]
#   RUNS=3 STEPS=11 PACE_MS=1000 SIZES="12 24"      runs of STEPS keys each, per viewer and size
#   OURS_BEFORE=/path/to/glimmerpane                 an earlier build of ours as a row of its own
#   OURS_CLICK=X,Y                                   where ours' first list entry stands (817,257)
#   STEP_SHOTS=/some/folder                          a screenshot there of each run that timed out
#   VIEWERS="ours qimgv feh"                         these instead (ours, ours-before, qimgv, feh); feh
#                                                    decodes each whole picture on the key, seconds a step
# Prints the median and the best step of each viewer and one RATIO line per peer (the medians).
set -euo pipefail
source "$(dirname "$0")/../common.sh"
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build/bench}"
runs="${RUNS:-3}"
steps="${STEPS:-11}"
pace="${PACE_MS:-1000}"
sizes="${SIZES:-12 24}"
program="$build/src/app/glimmerpane"
viewers="${VIEWERS:-}"
if [ -z "$viewers" ]; then
  viewers="ours"
  [ -n "${OURS_BEFORE:-}" ] && viewers="ours-before $viewers"
  command -v qimgv >/dev/null && viewers="$viewers qimgv"
fi
if [[ " $viewers " == *" ours "* ]] && [ ! -x "$program" ]; then
  build_release "$build" glimmerpane
fi
for need in Xvfb openbox convert gcc; do
  command -v "$need" >/dev/null || { echo "stepping: skipped, $need is missing (scripts/glimmerpane.sh deps)"; exit 0; }
done

work="$(mktemp -d)"
trap 'stop_x_server; rm -rf "$work"' EXIT
gcc -O2 -o "$work/step-probe" "$here/step-probe.c" -lXrender -lX11 -l:libXtst.so.6 -lm

# Three frame colours in turn, so each step brings a colour the picture before did not have.
colours=(C83296 1E8CC8 D2A01E)
make_folder() { # megapixels -> folder of $((steps + 1)) photographs
  local mp=$1 w h folder="$work/photos-$1mp"
  case $mp in 12) w=4000 h=3000 ;; 24) w=6000 h=4000 ;; *) echo "no size $mp" >&2; exit 2 ;; esac
  local bw=$((w * 6 / 100)) bh=$((h * 6 / 100))
  mkdir -p "$folder"
  # Photograph-like content (a blurred plasma with grain: about 0.4 bytes a pixel at quality 90).
  convert -seed 7 -size $(((w - 2 * bw) / 2))x$(((h - 2 * bh) / 2)) plasma:fractal -blur 0x1 \
    -resize $((w - 2 * bw))x$((h - 2 * bh))! -attenuate 1.0 +noise Gaussian "$work/inner-$mp.miff"
  for c in 0 1 2; do
    convert "$work/inner-$mp.miff" -bordercolor "#${colours[$c]}" -border ${bw}x${bh} -sampling-factor 2x2 \
      -quality 90 "JPEG:$work/frame-$mp-$c.jpg"
  done
  for ((i = 0; i <= steps; i++)); do cp "$work/frame-$mp-$((i % 3)).jpg" "$(printf '%s/IMG_%04d.jpg' "$folder" $((i + 1)))"; done
  rm -f "$work/inner-$mp.miff"
}

start_x_server
aspect_of() { case $1 in 12) echo 1.3333 ;; 24) echo 1.5 ;; esac; }
sequence="$(for ((i = 0; i <= steps; i++)); do printf '%s ' "${colours[$((i % 3))]}"; done)"

# One run: start the viewer at the folder's first picture, step through it, end the viewer.
run_once() { # name megapixels
  local name=$1 mp=$2 folder="$work/photos-$2mp" home
  home="$(mktemp -d "$work/home.XXXX")"
  local first="$folder/IMG_0001.jpg" key click=""
  local -a cmd
  case $name in
    ours*)
      local exe="$program"
      [ "$name" = ours-before ] && exe="$OURS_BEFORE"
      printf '[GLOBAL]\r\nADDSHORTCUT=0\r\nWARNSIZE=15000\r\n[SAVED]\r\nLARGEAUTO=1\r\n' >"$home/glimPa_settings.ini"
      # The start leaves the keyboard focus unset under openbox: a click on the list's shown
      # (first) entry puts it there, as a person's first click would. The main window stands
      # centred on the 1920 x 1080 screen, so the entry's place is fixed.
      cmd=("$exe" "$first") key=Down click="${OURS_CLICK:-817,257}" ;;
    qimgv) cmd=(qimgv "$first") key=Right ;;
    feh) cmd=(feh --scale-down --start-at "$first" "$folder") key=Right ;;
  esac
  (cd "$folder" && HOME="$home" GLIMMERPANE_HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home" exec "${cmd[@]}") >"$home/out.log" 2>&1 &
  local pid=$!
  # shellcheck disable=SC2086
  STEP_CLICK="$click" "$work/step-probe" "$key" "$pace" 16 20000 8 2 30000 0.06 "$(aspect_of "$mp")" $sequence |
    awk -v v="$name" -v mp="$mp" '$1 == "step" { print v, mp, $3 } $1 == "timeout" { print "timeout", v, mp, $2 > "/dev/stderr" }' \
      >>"$work/steps" || {
    # A step never seen: keep the screen for a look when asked, and go on with the next run.
    [ -n "${STEP_SHOTS:-}" ] && import -window root "$STEP_SHOTS/$name-$mp-$RANDOM.png" 2>/dev/null
    true
  }
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
}

: >"$work/steps"
for mp in $sizes; do
  make_folder "$mp"
  for ((r = 0; r < runs; r++)); do
    for name in $(printf '%s\n' $viewers | shuf); do run_once "$name" "$mp"; done
  done
done

echo "key to picture at a ${pace} ms pace, ${runs} runs of ${steps} steps, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg):" >&2
sort -k1,1 -k2,2n -k3,3n "$work/steps" | awk '
  { key = $1 " " $2; t[key, ++n[key]] = $3 }
  END { for (k in n) { m = n[k]; med = m % 2 ? t[k, (m + 1) / 2] : (t[k, m / 2] + t[k, m / 2 + 1]) / 2
        printf "%s %.1f %.1f %.1f %d\n", k, med, t[k, 1], t[k, m], m } }' | sort >"$work/summary"
awk '{ printf "  %-12s %2s MP  median %6.1f ms  best %6.1f  worst %6.1f  (%d steps)\n", $1, $2, $3, $4, $5, $6 }' \
  "$work/summary" >&2
awk -v cores="$(nproc)" -v pace="$pace" '
  { med[$1 "|" $2] = $3; best[$1 "|" $2] = $4; if (!($2 in seen)) { seen[$2] = 1; order[++n] = $2 } ; v[$1] = 1 }
  END {
    for (i = 1; i <= n; i++) {
      mp = order[i]
      for (ours in v) {
        if (ours !~ /^ours/ || med[ours "|" mp] == "") continue
        for (peer in v) {
          if (peer ~ /^ours/ || med[peer "|" mp] == "") continue
          printf "RATIO|step to the next %s MP photo at a %d ms pace (%s)|%s|%s|%s|%.2f|whole processes under Xvfb + openbox, key to whole picture on screen, median step (best %s against %s); ours fitted into 441 x 441, the peer into its larger window, %d cores\n",
            mp, pace, ours, med[ours "|" mp], peer, med[peer "|" mp], med[ours "|" mp] / med[peer "|" mp],
            best[ours "|" mp], best[peer "|" mp], cores
        }
      }
    }
  }' "$work/summary"
