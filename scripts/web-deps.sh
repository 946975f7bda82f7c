#!/usr/bin/env bash
# Builds the static libraries the web build links against, from Debian's own sources, with
# Debian's Emscripten (which has no SDL2 port and cannot download one).
#
#   scripts/web-deps.sh OUTDIR
#
# Result: OUTDIR/prefix (include/, lib/*.a, lib/cmake/*, share/cmake/*). The sources come through
# a private apt configuration under OUTDIR/apt (deb-src lines for this machine's Debian release,
# its own lists and cache), so nothing under /etc changes and no root is needed. Every library
# leaves a stamp in OUTDIR/stamps: a second run only checks them. Delete a stamp (or OUTDIR) to
# rebuild that library. WEB_DEPS_JOBS sets the build's parallelism (default 8).
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
mkdir -p "$1"
out=$(cd "$1" && pwd)
prefix="$out/prefix"
jobs="${WEB_DEPS_JOBS:-8}"
mkdir -p "$out/src" "$out/build" "$out/stamps" "$prefix"

for tool in emcmake emcc apt-get dpkg-source cmake; do
  if ! command -v "$tool" >/dev/null; then
    echo "web-deps: $tool is missing; run scripts/setup.sh --web" >&2
    exit 1
  fi
done

# --- Emscripten environment ------------------------------------------------------------------
# Debian's Emscripten keeps its prebuilt system libraries in a frozen cache under
# /usr/share/emscripten/cache, which users cannot write. We give it a cache of our own: a tree of
# links to the prebuilt files (cheap, and any user may make it), unfrozen so that a library
# variant Debian did not prebuild is compiled into it instead of failing.
em_root=/usr/share/emscripten
export EM_CACHE="$out/em-cache"
export EM_FROZEN_CACHE=""      # an empty value reads as false; "0" would read as true
export NODE_PATH=/usr/share/nodejs
em_version=$(tr -d '"' <"$em_root/emscripten-version.txt" 2>/dev/null || echo unknown)
if [ "$(cat "$out/stamps/em-cache" 2>/dev/null)" != "$em_version" ]; then
  echo "web-deps: Emscripten cache in $EM_CACHE"
  rm -rf "$EM_CACHE"
  mkdir -p "$EM_CACHE"
  cp -as "$em_root/cache/sysroot" "$EM_CACHE/sysroot"
  cp "$em_root/cache/sysroot_install.stamp" "$EM_CACHE/"
  echo "$em_version" >"$out/stamps/em-cache"
fi

# --- Library sources ---------------------------------------------------------------------------
# Debian's source packages, through a private apt configuration (scripts/debian-source.sh).
# shellcheck source=scripts/debian-source.sh
. "$(dirname "$0")/debian-source.sh"
debian_source_setup "$out" web-deps
fetch() { debian_source "$1"; }

# cmake_lib SOURCE_PACKAGE [CMAKE ARGS...]: configures, builds and installs one library into the
# prefix, unless its stamp says it was built with the same arguments already.
cmake_lib() {
  local pkg=$1
  shift
  local tree
  tree=$(fetch "$pkg")
  local args=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    "-DCMAKE_INSTALL_PREFIX=$prefix" -DCMAKE_INSTALL_LIBDIR=lib
    "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix" "$@")
  local want="$tree ${args[*]}"
  if [ "$(cat "$out/stamps/$pkg.built" 2>/dev/null)" = "$want" ]; then
    return
  fi
  echo "web-deps: building $(basename "$tree")"
  local start=$SECONDS
  rm -rf "$out/build/$pkg"
  emcmake cmake -S "$tree" -B "$out/build/$pkg" "${args[@]}" >"$out/build/$pkg.log" 2>&1 ||
    { tail -n 40 "$out/build/$pkg.log" >&2; exit 1; }
  cmake --build "$out/build/$pkg" -j "$jobs" >>"$out/build/$pkg.log" 2>&1 ||
    { tail -n 40 "$out/build/$pkg.log" >&2; exit 1; }
  cmake --install "$out/build/$pkg" >>"$out/build/$pkg.log" 2>&1 ||
    { tail -n 40 "$out/build/$pkg.log" >&2; exit 1; }
  local fixup="fixup_${pkg//-/_}"
  if declare -F "$fixup" >/dev/null; then "$fixup"; fi
  echo "$want" >"$out/stamps/$pkg.built"
  echo "web-deps:   done in $((SECONDS - start)) s (log: $out/build/$pkg.log)"
}

# alias_static NAME: the satellite libraries' static builds export only NAME::NAME-static; give
# the package the target name the desktop build links (NAME::NAME), as SDL2's own config does.
alias_static() {
  local name=$1 config="$prefix/lib/cmake/$1/$1Config.cmake"
  cat >>"$config" <<EOF

# Added by web-deps.sh: the usual target name for the static library.
if(TARGET $name::$name-static AND NOT TARGET $name::$name)
  add_library($name::$name INTERFACE IMPORTED)
  set_target_properties($name::$name PROPERTIES INTERFACE_LINK_LIBRARIES $name::$name-static)
endif()
EOF
}

fixup_libsdl2_image() {
  # Its package config asks for libjpeg and libpng whenever JPEG and PNG are on, even when the
  # stb backend decodes them and neither library was linked.
  local config="$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  sed -i 's/if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' "$config"
  if [ "$(grep -c 'NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED' "$config")" -ne 2 ]; then
    echo "web-deps: could not mend the libjpeg/libpng lookups in $config" >&2
    exit 1
  fi
  alias_static SDL2_image
}
fixup_libsdl2_ttf() { alias_static SDL2_ttf; }
fixup_libsdl2_mixer() { alias_static SDL2_mixer; }

# --- The libraries, in the order they need each other ---------------------------------------
total_start=$SECONDS

# FreeType for SDL2_ttf: plain TrueType needs none of its optional helpers (zlib for compressed
# fonts, PNG for colour glyphs, HarfBuzz, Brotli for WOFF2).
cmake_lib freetype -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
  -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE

# SDL2 itself: Emscripten's video, audio, input and timer backends; no pthreads, so the page needs
# no cross-origin isolation. Its own ccache switch is off: ccache wants a writable home, which a
# build user may lack, and this library is built once.
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_CCACHE=OFF

# SDL2_image: PNG and JPEG through its bundled stb_image (Debian's source drops the vendored
# libpng/libjpeg copies, and stb needs none); the formats that want outside libraries are off.
cmake_lib libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF

# SDL2_ttf against the FreeType above; no HarfBuzz.
cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF

# SDL2_mixer with the decoders it carries itself: WAV (the game's sounds), OGG Vorbis through
# stb_vorbis, MP3 and FLAC through dr_libs. MOD, MIDI and Opus would need outside libraries.
cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_FLAC=ON -DSDL2MIXER_FLAC_DRFLAC=ON -DSDL2MIXER_FLAC_LIBFLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF

# simdjson: its portable kernel (the browser has none of the native SIMD ones), no threads, and
# with WebAssembly's exceptions, like the game that links it (the two kinds do not link together).
cmake_lib simdjson -DSIMDJSON_ENABLE_THREADS=OFF -DSIMDJSON_DEVELOPER_MODE=OFF \
  -DCMAKE_CXX_FLAGS=-fwasm-exceptions

# nlohmann-json: header-only; installed for its CMake package files.
cmake_lib nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON -DJSON_MultipleHeaders=ON

for lib in libSDL2.a libSDL2_image.a libSDL2_ttf.a libSDL2_mixer.a libfreetype.a libsimdjson.a; do
  if [ ! -f "$prefix/lib/$lib" ]; then
    echo "web-deps: $prefix/lib/$lib is missing after the build" >&2
    exit 1
  fi
done
echo "web-deps: prefix ready in $((SECONDS - total_start)) s: $prefix"

toolchain="$em_root/cmake/Modules/Platform/Emscripten.cmake"
cat <<EOF

Configure a project against it with this environment:
  export EM_CACHE=$EM_CACHE EM_FROZEN_CACHE= NODE_PATH=$NODE_PATH
and either
  emcmake cmake -S SRC -B BUILD -DCMAKE_PREFIX_PATH=$prefix -DCMAKE_FIND_ROOT_PATH=$prefix
or, without emcmake,
  cmake -S SRC -B BUILD -DCMAKE_TOOLCHAIN_FILE=$toolchain -DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node) -DCMAKE_PREFIX_PATH=$prefix -DCMAKE_FIND_ROOT_PATH=$prefix
EOF
