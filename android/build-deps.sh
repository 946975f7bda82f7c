#!/usr/bin/env bash
# Builds the game's libraries for Android with the NDK, one prefix per ABI under android/deps:
#   deps/<abi>/            headers, static libraries and CMake files (found by CMakeLists.txt)
#   deps/jniLibs/<abi>/    the shared SDL libraries the APK carries (loaded by VesmoraActivity)
# Usage: android/build-deps.sh NDK_DIR SOURCES_DIR
# SOURCES_DIR holds unpacked source trees named SDL2, SDL2_image, SDL2_mixer, SDL2_ttf,
# sqlite (the amalgamation: sqlite3.c, sqlite3.h), simdjson, json (nlohmann), mbedtls, curl.
set -euo pipefail
ndk=${1:?NDK folder}
src=${2:?folder of the source trees}
here=$(cd "$(dirname "$0")" && pwd)
api=23
toolchain="$ndk/build/cmake/android.toolchain.cmake"

build() {  # build ABI NAME SOURCE [CMAKE ARGS...]
  local abi=$1 name=$2 source=$3
  shift 3
  local prefix="$here/deps/$abi"
  cmake -S "$source" -B "$here/deps/build/$abi/$name" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DANDROID_ABI="$abi" -DANDROID_PLATFORM="android-$api" \
    -DANDROID_STL=c++_shared -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
  cmake --build "$here/deps/build/$abi/$name"
  cmake --install "$here/deps/build/$abi/$name"
}

# SQLite has no CMake build of its own: a two-line one beside the amalgamation.
sqlite_cmake="$here/deps/build/sqlite-src"
mkdir -p "$sqlite_cmake"
cp "$src/sqlite/sqlite3.c" "$src/sqlite/sqlite3.h" "$sqlite_cmake/"
cat > "$sqlite_cmake/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(sqlite3 C)
add_library(sqlite3 STATIC sqlite3.c)
target_compile_definitions(sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
install(TARGETS sqlite3 ARCHIVE DESTINATION lib)
install(FILES sqlite3.h DESTINATION include)
CMAKE

for abi in arm64-v8a armeabi-v7a x86_64; do
  build "$abi" SDL2 "$src/SDL2" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  build "$abi" SDL2_image "$src/SDL2_image" -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_VENDORED=ON \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF
  build "$abi" SDL2_mixer "$src/SDL2_mixer" -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=ON \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF
  build "$abi" SDL2_ttf "$src/SDL2_ttf" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=ON -DSDL2TTF_SAMPLES=OFF
  build "$abi" sqlite "$sqlite_cmake"
  build "$abi" simdjson "$src/simdjson" -DBUILD_SHARED_LIBS=OFF -DSIMDJSON_DEVELOPER_MODE=OFF
  build "$abi" json "$src/json" -DJSON_BuildTests=OFF
  build "$abi" mbedtls "$src/mbedtls" -DENABLE_TESTING=OFF -DENABLE_PROGRAMS=OFF
  # Android keeps its certificate authorities in one hashed folder.
  build "$abi" curl "$src/curl" -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF -DCURL_USE_MBEDTLS=ON \
    -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBPSL=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF \
    -DCURL_CA_PATH=/system/etc/security/cacerts -DCURL_CA_BUNDLE=none
  mkdir -p "$here/deps/jniLibs/$abi"
  cp "$here/deps/$abi"/lib/libSDL2*.so "$here/deps/jniLibs/$abi/"
done
echo "Libraries ready under $here/deps; build the app with: cd android && gradle assembleDebug"
