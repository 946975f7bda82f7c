#!/usr/bin/env bash
# Builds the game's browser page into OUTDIR/game (vesmora.html, .js, .wasm and .data with the
# assets) against the libraries scripts/web-deps.sh built into OUTDIR/prefix.
#
#   scripts/web-build.sh OUTDIR
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ]; then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
out=$(cd "$1" && pwd)
prefix="$out/prefix"
if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  echo "web-build: no libraries in $prefix; run scripts/web-deps.sh $1 first" >&2
  exit 1
fi
# The same Emscripten cache the libraries were built with (users cannot write Debian's).
export EM_CACHE="$out/em-cache" EM_FROZEN_CACHE="" NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" ${WEB_CMAKE_FLAGS:-} >/dev/null
cmake --build "$out/game" -j "${JOBS:-$(nproc)}"
# Brotli and gzip copies beside the files, for a server that sends them as they are.
node scripts/web-compress.mjs "$out/game"
echo "web-build: the page is $out/game/vesmora.html (serve the folder over HTTP)"
