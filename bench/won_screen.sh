#!/usr/bin/env bash
# The level-won screen's frames and the start's second frame in a 1080 x 1920 window under a
# virtual X server (won_screen_frames); goals: p99 under 8 ms of CPU of all threads, the gap
# between the first and the second presented frame under 20 ms. Beside them, what a frame that
# changes the whole canvas costs at that size without the game: bench/screens.sh's bare redraw
# (the background and 30 sprites) in a 1080 x 1920 window. The game's frames draw and show only
# what changed (the window keeps its last frame), so most cost what their changes cover; the
# frames that change most of the canvas (a screen or a dim opening) cost a whole frame.
# Usage: bench/won_screen.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
rounds=${2:-10}
if [ ! -x "$build/won_screen_frames" ] || [ ! -x "$build/bare_redraw" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF -DVESMORA_BENCH=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target won_screen_frames bare_redraw >/dev/null
fi
# The screen's frames at 1080 x 1920; the start's gap in the window the game opens (540 x 960).
xvfb-run -a -s "-screen 0 1280x2048x24" "$build/won_screen_frames" "$rounds" 1080x1920 2>/dev/null
xvfb-run -a -s "-screen 0 1280x2048x24" "$build/won_screen_frames" "$rounds" 540x960 2>/dev/null
xvfb-run -a -s "-screen 0 1280x2048x24" "$build/bare_redraw" assets 1080x1920 300 2>/dev/null
