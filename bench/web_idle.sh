#!/usr/bin/env bash
# The browser build's CPU on each screen left alone (bench/web_idle.mjs), beside a blank page
# and beside bench/screens/bare_redraw.c built for the browser with the same compiler: a bare
# SDL2 page that redraws the game's background and 30 balls at 60 fps, as bench/screens.sh
# measures the window. Needs the page built (make web) and playwright-core (make web-test
# installs it).
# Usage: bench/web_idle.sh [WEB_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
web=${1:-build-web}
out=$(cd "$web" && pwd)
export EM_CACHE="$out/em-cache" EM_FROZEN_CACHE="" NODE_PATH=/usr/share/nodejs
mkdir -p "$out/bare-redraw"
emcc -O2 -sMINIFY_HTML=0 bench/screens/bare_redraw.c -I"$out/prefix/include/SDL2" -I"$out/prefix/include" \
  "$out/prefix/lib/libSDL2_image.a" "$out/prefix/lib/libSDL2.a" \
  --preload-file assets/sprites/BG/GameBG_1.png@/assets/sprites/BG/GameBG_1.png \
  --preload-file assets/sprites/gameballs_1/ball1.png@/assets/sprites/gameballs_1/ball1.png \
  -o "$out/bare-redraw/vesmora.html"
node scripts/web-compress.mjs "$out/bare-redraw" >/dev/null
node bench/web_idle.mjs "$out/game" "$out/bare-redraw"
