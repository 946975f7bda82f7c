#!/usr/bin/env bash
# Memory of the windowed game played through its console: the game binary runs in a window with
# --console, a fresh data folder and a fixed seed, and console_player wins LEVELS levels by taps
# on the tubes (every frame stepped is presented), reading the game's VmRSS and VmHWM from /proc
# as it goes. Beside it, in the same virtual X server, a bare SDL2 program shows the same window
# (idle_bare_sdl). Prints the game's peak above the bare window's (goal: under 40 MB) and the
# change of resident memory from level 50 to the last (goal: no growth).
#
# Frames are not held to the display's rate (SDL_RENDER_VSYNC=0) so the run takes minutes, not
# a quarter of an hour; the sound device is SDL's silent one, so the sounds are loaded and
# counted as on a machine with a sound card.
# Usage: bench/window_memory.sh [BUILD_DIR] [LEVELS]
set -euo pipefail
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$self")/.."
build=${1:-build-bench}
levels=${2:-100}

if [ ! -x "$build/console_player" ] || [ ! -x "$build/vesmora" ] || [ ! -x "$build/idle_bare_sdl" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF -DVESMORA_BENCH=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target console_player vesmora idle_bare_sdl >/dev/null
fi
if [ -z "${VESMORA_IN_XVFB:-}" ]; then
  VESMORA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$self" "$build" "$levels"
fi
export SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy

"$build/idle_bare_sdl" >/dev/null 2>&1 &
bare=$!
sleep 3
bare_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$bare/status")
kill "$bare"
wait "$bare" 2>/dev/null || true

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
set -o pipefail
"$build/console_player" "$levels" "$build/vesmora" --console --data-dir "$data" --seed 7 | tee "$data/run.txt"
out=$(cat "$data/run.txt")
peak=$(echo "$out" | awk -v n="$levels" '$0 ~ "^after " n " levels:" {print $8}')
at50=$(echo "$out" | awk '/^after 50 levels:/ {print $5}')
last=$(echo "$out" | awk -v n="$levels" '$0 ~ "^after " n " levels:" {print $5}')
awk -v b="$bare_kb" -v p="$peak" -v a="${at50:-0}" -v l="${last:-0}" 'BEGIN {
  printf "bare SDL2 window peak: %.1f MB; game peak: %.1f MB; game share: %.1f MB (goal under 40)\n", b / 1024, p, p - b / 1024
  if (a > 0 && l > 0) printf "resident from level 50 to the last: %+.1f MB (goal: no growth)\n", l - a }'
