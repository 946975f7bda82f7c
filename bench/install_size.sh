#!/usr/bin/env bash
# Size of the installed game with all its assets: `cmake --install --strip` of a Release build
# into a temporary prefix, counted in bytes. Goal: under 10 MB.
# Usage: bench/install_size.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
if [ ! -x "$build/vesmora" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVESMORA_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target vesmora vesmora-solve >/dev/null
fi
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" --strip >/dev/null
total=$(du -sb "$prefix" | awk '{print $1}')
bin=$(du -sb "$prefix/bin" | awk '{print $1}')
awk -v t="$total" -v b="$bin" 'BEGIN {
  printf "installed size: %.2f MB (binaries %.2f MB, assets and the rest %.2f MB; goal under 10 MB)\n", t / 1048576, b / 1048576, (t - b) / 1048576 }'
