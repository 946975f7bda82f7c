#!/usr/bin/env bash
# Start-up time: process start to the first presented frame of the game
# (--exit-after-first-frame, whose log line "first frame presented" marks the moment) beside a
# minimal SDL2 program that opens the same window, presents one frame and logs the same line,
# in one X session, as a ratio of medians. The time to exit (saving, teardown) is not counted.
# Goal: 1.3 or less.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$self")/.."
build=${1:-build-bench}
runs=${2:-21}

if [ ! -x "$build/vesmora" ] || [ ! -x "$build/startup_minimal_sdl" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF -DVESMORA_BENCH=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target vesmora startup_minimal_sdl >/dev/null
fi

# A display: the one we have, else a virtual X server (installed here when missing).
if [ -z "${DISPLAY:-}" ] && [ -z "${VESMORA_IN_XVFB:-}" ]; then
  if ! command -v xvfb-run >/dev/null; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends xvfb xauth >/dev/null
  fi
  VESMORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$self" "$build" "$runs"
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
game=("$build/vesmora" --exit-after-first-frame --data-dir "$data")
minimal=("$build/startup_minimal_sdl")

# Nanoseconds from the start of the command to its "first frame presented" line.
time_once() {
  local t0 t1
  t0=$(date +%s%N)
  t1=$("$@" 2>&1 >/dev/null | {
    while IFS= read -r line; do
      case "$line" in *"first frame presented"*) date +%s%N; cat >/dev/null; break ;; esac
    done
  })
  [ -n "$t1" ] || { echo "startup.sh: '$*' presented no frame" >&2; exit 1; }
  echo $((t1 - t0))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Warm the file cache, then alternate the two so drift hits both alike.
time_once "${game[@]}" >/dev/null
time_once "${minimal[@]}" >/dev/null
g=() m=()
for _ in $(seq "$runs"); do
  g+=("$(time_once "${game[@]}")")
  m+=("$(time_once "${minimal[@]}")")
done
gm=$(printf '%s\n' "${g[@]}" | median)
mm=$(printf '%s\n' "${m[@]}" | median)
awk -v g="$gm" -v m="$mm" -v n="$runs" 'BEGIN {
  printf "start-up to the first presented frame, median of %d runs: game %.1f ms, minimal SDL2 %.1f ms, ratio %.2f (goal 1.30 or less)\n",
         n, g / 1e6, m / 1e6, g / m }'
