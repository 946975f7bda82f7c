#!/usr/bin/env bash
# Idle CPU: the windowed game resting on a still board (idle_board: level 12 in the game's
# real frame loop and window renderer, nothing touched) beside a bare SDL2 program that shows the same window and waits for events, side
# by side in one virtual X server. Each runs ROUNDS times; CPU time of all its threads is read
# from /proc/PID/task/*/schedstat (nanoseconds) over SECONDS after a 3 s settle. Prints the medians and their
# ratio. Goal: the game at most 1.2 times the bare program.
# Usage: bench/idle.sh [BUILD_DIR] [SECONDS] [ROUNDS]
set -euo pipefail
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$self")/.."
build=${1:-build-bench}
seconds=${2:-10}
rounds=${3:-3}

if [ ! -x "$build/idle_board" ] || [ ! -x "$build/idle_bare_sdl" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF -DVESMORA_BENCH=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target idle_board idle_bare_sdl >/dev/null
fi
if [ -z "${VESMORA_IN_XVFB:-}" ]; then
  VESMORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$self" "$build" "$seconds" "$rounds"
fi

# Nanoseconds on a CPU of every thread of a process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }

# Microseconds of CPU the command used over the measured span.
cpu_of() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local a b
  a=$(cpu_ns "$pid")
  sleep "$seconds"
  b=$(cpu_ns "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo $(( (b - a) / 1000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

g=() m=()
for _ in $(seq "$rounds"); do
  g+=("$(cpu_of "$build/idle_board" $((seconds + 10)))")
  m+=("$(cpu_of "$build/idle_bare_sdl")")
done
gm=$(printf '%s\n' "${g[@]}" | median)
mm=$(printf '%s\n' "${m[@]}" | median)
awk -v g="$gm" -v m="$mm" -v s="$seconds" -v n="$rounds" 'BEGIN {
  printf "idle CPU over %d s, median of %d: game %.3f%% of a core, bare SDL2 %.3f%%", s, n, g / 1e4 / s, m / 1e4 / s
  if (m > 0) printf ", ratio %.2f (goal 1.20 or less)\n", g / m; else printf " (bare used no measurable CPU)\n" }'
