#!/usr/bin/env bash
# One entry point for building, running and testing Glimmerpane on Debian 12.
#
#   scripts/glimmerpane.sh run               install what is missing, build Release, start
#                                            (without a display: in xvfb-run, with a note)
#   scripts/glimmerpane.sh test              install what is missing, build, run every test
#   scripts/glimmerpane.sh test --sanitize   the same tests built with clang, ASan + UBSan
#   scripts/glimmerpane.sh bench             build Release, run the benchmarks, print the ratio table
#   scripts/glimmerpane.sh deps              only install what is missing
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The one list of Debian packages the project needs, for running, testing and benchmarking.
PACKAGES=(
  cmake ninja-build g++ clang pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-gtk-platformtheme libgl-dev libvulkan-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils xdg-utils dbus patchelf fonts-dejavu-core openbox wmctrl at-spi2-core libx11-dev libxrender-dev
  feh qimgv
  imagemagick libvips-tools libvips-dev libimage-exiftool-perl time
  openssl libssl-dev desktop-file-utils libglib2.0-bin qt6-multimedia-dev
  libglib2.0-dev libcurl4-openssl-dev
)

install_missing() {
  local missing=()
  for pkg in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs() { echo "${GLIM_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

configure_and_build() {
  local dir="$1" type="$2"; shift 2
  # A compiler cache, when the machine has one, makes rebuilds in several work trees cheap;
  # it caches the precompiled Qt headers only when told they may be shared.
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
    # Paths taken relative to the tree, so a clone in another folder shares the cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
    # The plain and the sanitizer build together outgrow ccache's 5 GB default, which would
    # evict the one while the other is built.
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-15G}"
  fi
  cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

cmd="${1:-}"; shift || true
case "$cmd" in
  deps)
    install_missing ;;
  run)
    install_missing
    configure_and_build "$ROOT/build/release" Release -DGLIM_TESTS=OFF -DGLIM_BENCH=OFF
    program="$ROOT/build/release/src/app/glimmerpane"
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
      echo "Glimmerpane is a desktop program and needs a display, and none is set (DISPLAY, WAYLAND_DISPLAY)." >&2
      echo "Starting it in a virtual X display (xvfb-run) instead, where nobody sees it. To see it:" >&2
      echo "  run this from a desktop session, or" >&2
      echo "  QT_QPA_PLATFORM=vnc:size=1280x1024 scripts/glimmerpane.sh run   and connect a VNC viewer to port 5900." >&2
      exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
    fi
    exec "$program" "$@" ;;
  test)
    install_missing
    if [ "${1:-}" = "--sanitize" ]; then
      # Built with clang, so both compilers build every change; the benchmarks are built
      # (and compile-checked) by the plain test build only.
      dir="$ROOT/build/sanitize"
      configure_and_build "$dir" RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DGLIM_SANITIZE=ON -DGLIM_BENCH=OFF
      export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    else
      dir="$ROOT/build/test"
      configure_and_build "$dir" Debug
    fi
    ctest --test-dir "$dir" --output-on-failure -j "$(jobs)" ;;
  bench)
    install_missing
    configure_and_build "$ROOT/build/bench" Release -DGLIM_TESTS=OFF
    "$ROOT/bench/run-all.sh" "$ROOT/build/bench" ;;
  *)
    sed -n '2,9p' "${BASH_SOURCE[0]}"; exit 2 ;;
esac
