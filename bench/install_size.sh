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
# Where the assets' bytes are: one line a folder, largest first.
assets=$(find "$prefix" -type d -name assets -path '*/share/*' | head -n 1)
if [ -n "$assets" ]; then
  for dir in "$assets"/*/; do
    printf '%s %s\n' "$(du -sb "$dir" | awk '{print $1}')" "$(basename "$dir")"
  done | sort -rn | awk '{ printf "  %-10s %6.2f MB\n", $2, $1 / 1048576 }'
fi
