#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need.
# Safe to run again: it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev zlib1g-dev libzopfli-dev libvorbis-dev
  libsqlite3-dev sqlite3
  libsimdjson-dev nlohmann-json3-dev
  libcurl4-openssl-dev libcpp-httplib-dev openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  # The window's tests draw into a real window on a virtual X server (Mesa's OpenGL).
  xvfb xauth libx11-dev
  default-jdk-headless
  # The Android app's checks: Android's jni.h, the APK tools and the framework's resources;
  # dpkg-dev and libmbedtls-dev to configure the app's libraries on Debian's sources.
  android-libnativehelper-dev aapt zipalign apksigner android-framework-res dpkg-dev libmbedtls-dev
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# The window benchmarks run the game in a virtual X server and time whole processes.
if [ "${1:-}" = "--bench" ]; then
  packages+=(xvfb xauth hyperfine)
fi
# The window check (tools/windowcheck): a virtual X server, its capture and a window to cover
# the game's with, and Python's imaging library to compare the pictures.
if [ "${1:-}" = "--window-check" ]; then
  packages+=(xvfb xauth x11-apps x11-utils python3 python3-pil)
fi
# The web build: Debian's Emscripten (the library sources scripts/web-deps.sh builds are unpacked
# with dpkg-dev, above), and Chromium for the browser test. Emscripten runs on node; any installed nodejs will do.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten chromium python3)
  # The browser test's npm, unless node came with its own (as Nodesource's does, which then
  # conflicts with Debian's npm).
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
