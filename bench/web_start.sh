#!/usr/bin/env bash
# The browser build's start: from navigation start to the first board on the page, beside a
# bare SDL2 page built with the same compiler (bench/startup/minimal_sdl.c: one cleared frame),
# both served precompressed on loopback and loaded in headless Chromium; and the bytes the
# first board downloads (after compression). Goals: at most 1.3 times the bare page, under
# 2.5 MB. Needs the page built (make web) and playwright-core (make web-test installs it).
# Usage: bench/web_start.sh [WEB_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
web=${1:-build-web}
runs=${2:-11}
out=$(cd "$web" && pwd)
export EM_CACHE="$out/em-cache" EM_FROZEN_CACHE="" NODE_PATH=/usr/share/nodejs
mkdir -p "$out/bare"
emcc -O2 -sMINIFY_HTML=0 bench/startup/minimal_sdl.c -I"$out/prefix/include/SDL2" -I"$out/prefix/include" \
  "$out/prefix/lib/libSDL2.a" -o "$out/bare/vesmora.html"
node scripts/web-compress.mjs "$out/bare" >/dev/null
node bench/web_start.mjs "$out/game" "$out/bare" "$runs"
