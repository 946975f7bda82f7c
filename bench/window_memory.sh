#!/usr/bin/env bash
# Memory of the windowed game: a session that wins LEVELS levels through the real screens with
# every frame presented in a window (bench_session --window), beside a bare SDL2 program that
# shows the same window (idle_bare_sdl), in one virtual X server. Prints the game's peak
# resident memory above the bare window's (goal: under 40 MB) and the growth of resident
# memory from level 50 to the last (goal: none).
# Usage: bench/window_memory.sh [BUILD_DIR] [LEVELS]
set -euo pipefail
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$self")/.."
build=${1:-build-bench}
levels=${2:-100}

if [ ! -x "$build/bench_session" ] || [ ! -x "$build/idle_bare_sdl" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF -DVESMORA_BENCH=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target bench_session idle_bare_sdl >/dev/null
fi
if [ -z "${VESMORA_IN_XVFB:-}" ]; then
  VESMORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$self" "$build" "$levels"
fi

"$build/idle_bare_sdl" >/dev/null 2>&1 &
bare=$!
sleep 3
bare_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$bare/status")
kill "$bare"
wait "$bare" 2>/dev/null || true

out=$("$build/bench_session" --window "$levels")
echo "$out"
peak=$(echo "$out" | awk '/^peak RSS of the session:/ {print $6}')
at50=$(echo "$out" | awk '/^resident after 50 levels:/ {print $5}')
last=$(echo "$out" | awk -v n="$levels" '$0 ~ "^resident after " n " levels:" {print $5}')
awk -v b="$bare_kb" -v p="$peak" -v a="${at50:-0}" -v l="${last:-0}" 'BEGIN {
  printf "bare SDL2 window peak: %.1f MB; game session peak: %.1f MB; game share: %.1f MB (goal under 40)\n", b / 1024, p, p - b / 1024
  if (a > 0 && l > 0) printf "resident from level 50 to the last: %+.1f MB (goal: no growth)\n", l - a }'
