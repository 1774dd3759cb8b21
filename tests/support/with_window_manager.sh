#!/usr/bin/env bash
# Runs a test program on a virtual X server with a window manager (Xvfb and openbox, as
# scripts/glimmerpane.sh installs them), for what only a real window manager shows: where it
# puts a window, and what maximising and restoring do. Ends with 77 (skipped) where either
# program is missing.
set -uo pipefail

for tool in Xvfb openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
x_server=$!
window_manager=""
trap 'rm -f "$fifo"; [ -n "$window_manager" ] && kill "$window_manager" 2>/dev/null; kill "$x_server" 2>/dev/null' EXIT
number=""
read -r -t 20 number <"$fifo"
if [ -z "$number" ]; then
  echo "Xvfb did not start"
  exit 1
fi
export DISPLAY=":$number"

openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
# The manager is in charge once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  echo "openbox did not start"
  exit 1
fi

GLIM_TEST_PLATFORM=xcb "$@"
