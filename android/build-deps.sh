#!/usr/bin/env bash
# Builds the game's libraries for Android with the NDK, one prefix per ABI under android/deps:
#   deps/<abi>/            headers, static libraries and CMake files (found by CMakeLists.txt)
#   deps/jniLibs/<abi>/    the shared SDL libraries the APK carries (loaded by VesmoraActivity)
#
#   android/build-deps.sh NDK_DIR SOURCES_DIR
#   android/build-deps.sh --host-configure SOURCES_DIR WORK_DIR
#
# SOURCES_DIR holds unpacked source trees named SDL2, SDL2_image, SDL2_mixer, SDL2_ttf,
# freetype, sqlite (the amalgamation: sqlite3.c, sqlite3.h), simdjson, json (nlohmann),
# mbedtls and curl, each of the version pinned below: the versions of Debian 12's source
# packages, which CI configures on its own machine. SDL2's tree must be the release's own
# (Debian's source leaves out android-project, SDL's Java glue): the app takes SDLActivity from
# it (vesmora.sdlSource in gradle.properties), and SDL shows a version-mismatch dialog at start
# when that Java and the native library differ, so both are checked against the pin here.
#
# --host-configure runs only the configure step of every CMake library with this machine's
# compiler and the same options (the Android-only ones left out), into WORK_DIR: an option
# that needs a source the tree does not carry (a vendored library, a git submodule) fails
# there as it would with the NDK.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
api=23
abis=(arm64-v8a armeabi-v7a x86_64)

# The versions the libraries are pinned to.
declare -A pinned=(
  [SDL2]=2.26.5 [SDL2_image]=2.6.3 [SDL2_mixer]=2.6.2 [SDL2_ttf]=2.20.1 [freetype]=2.12.1
  [sqlite]=3.40.1 [simdjson]=3.0.1 [json]=3.11.2 [mbedtls]=2.28.3 [curl]=7.88.1
)

# macros FILE NAME...: the values of the #defines NAME..., joined with dots.
macros() {
  local file=$1 out="" name value
  shift
  for name in "$@"; do
    value=$(sed -n "s/^#define[[:space:]]\{1,\}$name[[:space:]]\{1,\}\"\{0,1\}\([0-9.]*\)\"\{0,1\}.*/\1/p" "$file" | head -n 1)
    out="${out:+$out.}$value"
  done
  echo "$out"
}

# version_of NAME TREE: the version the source tree says it is ("" when it cannot tell).
version_of() {
  local t=$2
  case $1 in
    SDL2) macros "$t/include/SDL_version.h" SDL_MAJOR_VERSION SDL_MINOR_VERSION SDL_PATCHLEVEL ;;
    SDL2_image) macros "$t/SDL_image.h" SDL_IMAGE_MAJOR_VERSION SDL_IMAGE_MINOR_VERSION SDL_IMAGE_PATCHLEVEL ;;
    SDL2_mixer) macros "$t/include/SDL_mixer.h" SDL_MIXER_MAJOR_VERSION SDL_MIXER_MINOR_VERSION SDL_MIXER_PATCHLEVEL ;;
    SDL2_ttf) macros "$t/SDL_ttf.h" SDL_TTF_MAJOR_VERSION SDL_TTF_MINOR_VERSION SDL_TTF_PATCHLEVEL ;;
    freetype) macros "$t/include/freetype/freetype.h" FREETYPE_MAJOR FREETYPE_MINOR FREETYPE_PATCH ;;
    sqlite) macros "$t/sqlite3.h" SQLITE_VERSION ;;
    simdjson) macros "$t/include/simdjson/simdjson_version.h" SIMDJSON_VERSION ;;
    json) macros "$t/include/nlohmann/detail/abi_macros.hpp" NLOHMANN_JSON_VERSION_MAJOR \
            NLOHMANN_JSON_VERSION_MINOR NLOHMANN_JSON_VERSION_PATCH ;;
    mbedtls) macros "$t/include/mbedtls/version.h" MBEDTLS_VERSION_STRING ;;
    curl) macros "$t/include/curl/curlver.h" LIBCURL_VERSION ;;
  esac 2>/dev/null
}

# check_version NAME TREE: stops unless the tree is the pinned version.
check_version() {
  local found
  found=$(version_of "$1" "$2")
  if [ "$found" != "${pinned[$1]}" ]; then
    echo "build-deps: $2 is $1 ${found:-of unknown version}; this build is pinned to ${pinned[$1]}" >&2
    exit 1
  fi
}

# check_java_glue SDL_TREE: SDL's Java activity must be of the same version as its native side.
check_java_glue() {
  local java="$1/android-project/app/src/main/java/org/libsdl/app/SDLActivity.java" found
  if [ ! -f "$java" ]; then
    echo "build-deps: $1 has no android-project (Debian's source leaves it out): use SDL's release tree ${pinned[SDL2]}" >&2
    exit 1
  fi
  found=$(for part in MAJOR MINOR MICRO; do
    sed -n "s/.*SDL_${part}_VERSION[[:space:]]*=[[:space:]]*\([0-9]*\);.*/\1/p" "$java" | head -n 1
  done | paste -sd.)
  if [ "$found" != "${pinned[SDL2]}" ]; then
    echo "build-deps: SDLActivity.java in $1 is for SDL ${found:-of unknown version}, not ${pinned[SDL2]}" >&2
    exit 1
  fi
}

# The options of each library: only what the game uses. Pictures are PNG, decoded by
# SDL_image's own stb_image; sounds are Ogg Vorbis, decoded by SDL_mixer's own stb_vorbis;
# texts are TrueType through FreeType without HarfBuzz. Nothing is vendored: a vendored
# dependency is a git submodule a source tree does not carry.
opts_SDL2=(-DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF)
opts_SDL2_image=(-DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_PNG=ON
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF
  -DSDL2IMAGE_XV=OFF)
opts_SDL2_mixer=(-DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=OFF
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF)
opts_freetype=(-DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE)
opts_SDL2_ttf=(-DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF)
opts_simdjson=(-DBUILD_SHARED_LIBS=OFF -DSIMDJSON_DEVELOPER_MODE=OFF)
opts_json=(-DJSON_BuildTests=OFF -DJSON_Install=ON)
opts_mbedtls=(-DENABLE_TESTING=OFF -DENABLE_PROGRAMS=OFF)
# Android keeps its certificate authorities in one hashed folder.
opts_curl=(-DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF -DCURL_USE_MBEDTLS=ON -DCURL_USE_OPENSSL=OFF
  -DCURL_USE_LIBPSL=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF
  -DUSE_NGHTTP2=OFF -DCURL_CA_PATH=/system/etc/security/cacerts -DCURL_CA_BUNDLE=none)
# In the order they need each other.
cmake_libs=(SDL2 SDL2_image SDL2_mixer freetype SDL2_ttf simdjson json mbedtls curl)

opts() {  # opts NAME: the options of one library, one a line
  local var="opts_$1[@]"
  printf '%s\n' "${!var}"
}

if [ "${1:-}" = "--host-configure" ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --host-configure SOURCES_DIR WORK_DIR" >&2; exit 2; }
  src=$2
  work=$3
  mkdir -p "$work"
  only=${HOST_CONFIGURE_ONLY:-${cmake_libs[*]}}
  for name in $only; do
    check_version "$name" "$src/$name"
    mapfile -t args < <(opts "$name")
    rm -rf "${work:?}/$name"
    if ! cmake -S "$src/$name" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$work/prefix" "${args[@]}" >"$work/$name.log" 2>&1; then
      tail -n 30 "$work/$name.log" >&2
      echo "build-deps: $name ${pinned[$name]} does not configure with these options (log: $work/$name.log)" >&2
      exit 1
    fi
    echo "build-deps: $name ${pinned[$name]} configures"
  done
  exit 0
fi

ndk=${1:?NDK folder}
src=${2:?folder of the source trees}
toolchain="$ndk/build/cmake/android.toolchain.cmake"
for name in "${!pinned[@]}"; do
  check_version "$name" "$src/$name"
done
check_java_glue "$src/SDL2"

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

for abi in "${abis[@]}"; do
  for name in "${cmake_libs[@]}"; do
    mapfile -t args < <(opts "$name")
    build "$abi" "$name" "$src/$name" "${args[@]}"
  done
  build "$abi" sqlite "$sqlite_cmake"
  mkdir -p "$here/deps/jniLibs/$abi"
  cp "$here/deps/$abi"/lib/libSDL2*.so "$here/deps/jniLibs/$abi/"
done
echo "Libraries ready under $here/deps; build the app with: cd android && gradle assembleDebug"
