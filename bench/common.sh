# Shared by the compare scripts: source it, set $runs, then call best_ms and ratio.

# Best wall-clock milliseconds of one run of a command, over $runs runs after one warm-up.
best_ms() {
  "$@" >/dev/null 2>&1
  local best="" start end ms
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    ms=$(((end - start) / 1000))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.1f", us / 1000 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# One line of the ratio table (see bench/PeerRatio.h): work, ours ms, peer, peer ms, note.
print_ratio() { echo "RATIO|$1|$2|$3|$4|$(ratio "$2" "$4")|$5"; }

# A virtual X server with a window manager, as a desktop has, for programs whose whole
# process is timed (never Qt's offscreen platform, which skips the real window system).
# Sets DISPLAY; stop_x_server ends both.
start_x_server() {
  local fifo
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  x_server_pid=$!
  local number
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
  unset QT_QPA_PLATFORM
  openbox >/dev/null 2>&1 &
  window_manager_pid=$!
  sleep 1
}

stop_x_server() {
  [ -n "${window_manager_pid:-}" ] && kill "$window_manager_pid" 2>/dev/null
  [ -n "${x_server_pid:-}" ] && kill "$x_server_pid" 2>/dev/null
  return 0
}

# Configures a Release build in the folder given and builds the targets named after it.
build_release() { # build folder, targets...
  local dir="$1"; shift
  cmake -S "$(dirname "${BASH_SOURCE[0]}")/.." -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$dir" --target "$@" >/dev/null
}
