#!/usr/bin/env bash
# The level-won screen's frames and the start's second frame in a 1080 x 1920 window under a
# virtual X server (won_screen_frames); goals: p99 under 8 ms of CPU of all threads, the gap
# between the first and the second presented frame under 20 ms.
# Usage: bench/won_screen.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
rounds=${2:-10}
if [ ! -x "$build/won_screen_frames" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF -DVESMORA_BENCH=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target won_screen_frames >/dev/null
fi
# The screen's frames at 1080 x 1920; the start's gap in the window the game opens (540 x 960).
xvfb-run -a -s "-screen 0 1280x2048x24" "$build/won_screen_frames" "$rounds" 1080x1920 2>/dev/null
xvfb-run -a -s "-screen 0 1280x2048x24" "$build/won_screen_frames" "$rounds" 540x960 2>/dev/null
