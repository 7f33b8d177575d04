#!/usr/bin/env bash
# Times the board program's opening of a small and of a large routed board under a real X server
# with a window manager (Xvfb and openbox): from the start of `vantorel FILE` until its main
# window, captioned with the file's name, is mapped on the screen. Prints each run and the median
# of each board.
#   scripts/time_open_board.sh [bin folder] [board writer] [runs]
# The defaults are build/bin (./run.sh's optimised build) and build-test/bench/write_bench_board
# (the test build makes it); the boards are the benchmarks' synthetic ones: 25 and 2,000
# components. Needs Xvfb, openbox and xdotool (Debian: xvfb openbox xdotool).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "${1:-$root/build/bin}" && pwd)"
writer="${2:-$root/build-test/bench/write_bench_board}"
runs="${3:-5}"

work="$(mktemp -d)"
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$writer" "$work/small.tvq" 25
"$writer" "$work/big.tvq" 2000

# A display of our own, and the window manager on it.
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

# A home of its own: the program's settings and run-time files stay out of the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

now() { date +%s.%N; }

# Seconds from the start until the captioned window is viewable.
open_once() {
  local file="$1" caption="Vantorel - $(basename "$1")"
  local start end pid
  start="$(now)"
  "$bin/vantorel" "$file" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "^${caption}\$" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "vantorel ended before its window showed" >&2; exit 1; fi
    sleep 0.005
  done
  end="$(now)"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$end - $start" | bc -l
}

median() { sort -n | awk '{a[NR]=$1} END {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "%.3f\n", m}'; }

open_once "$work/small.tvq" >/dev/null  # the first start fills the caches and writes the texts
for board in small big; do
  times=()
  for _ in $(seq "$runs"); do times+=("$(open_once "$work/$board.tvq")"); done
  printf '%s: %s s each, median ' "$board" "$(printf '%.3f ' "${times[@]}")"
  printf '%s\n' "${times[@]}" | median | sed 's/$/ s/'
done
