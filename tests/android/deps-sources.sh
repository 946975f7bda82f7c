#!/usr/bin/env bash
# Fetches Debian's sources of the libraries android/build-deps.sh builds (as the web build gets
# its own, scripts/debian-source.sh) and lays them out as build-deps.sh wants them:
# OUTDIR/trees/SDL2, OUTDIR/trees/SDL2_image, ... Fetched once; later runs reuse OUTDIR.
#   tests/android/deps-sources.sh REPO OUTDIR
set -euo pipefail
repo=$1
mkdir -p "$2"
out=$(cd "$2" && pwd)
# shellcheck source=scripts/debian-source.sh
. "$repo/scripts/debian-source.sh"
debian_source_setup "$out" android-sources
mkdir -p "$out/trees"
for pair in SDL2:libsdl2 SDL2_image:libsdl2-image SDL2_mixer:libsdl2-mixer SDL2_ttf:libsdl2-ttf \
  freetype:freetype simdjson:simdjson json:nlohmann-json3 mbedtls:mbedtls curl:curl; do
  tree=$(debian_source "${pair#*:}")
  ln -sfn "$tree" "$out/trees/${pair%%:*}"
done
