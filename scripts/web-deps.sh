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

# --- Private apt configuration ---------------------------------------------------------------
# deb-src twins of this machine's own Debian entries (the release's suites only: other vendors'
# repositories are left out), read from /etc/apt but written under OUTDIR.
apt_dir="$out/apt"
# shellcheck disable=SC1091
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [ -z "$codename" ]; then
  echo "web-deps: cannot tell the Debian release from /etc/os-release" >&2
  exit 1
fi
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/preferences.d" "$apt_dir/state/lists/partial" \
  "$apt_dir/cache/archives/partial"
suite_re="^${codename}(-[a-z]+)?$"
{
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: keep the enabled ones that list a suite of this release, as deb-src.
    awk -v re="$suite_re" 'BEGIN { RS = ""; ORS = "\n\n" }
      {
        keep = 0; off = 0; n = split($0, lines, "\n"); body = ""
        for (i = 1; i <= n; i++) {
          line = lines[i]
          if (line ~ /^[ \t]*#/) continue
          if (line ~ /^Enabled:[ \t]*no/) off = 1
          if (line ~ /^Suites:/) {
            m = split(substr(line, 8), s, /[ \t]+/)
            for (j = 1; j <= m; j++) if (s[j] ~ re) keep = 1
          }
          if (line ~ /^Types:/) line = "Types: deb-src"
          body = body line "\n"
        }
        if (keep && !off) print body
      }' "$f"
  done
} >"$apt_dir/sources.list.d/release.sources"
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    # one-line entries: "deb [options] uri suite components..."
    awk -v re="$suite_re" '$1 == "deb" {
        i = 2
        if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
        if ($(i + 1) ~ re) { $1 = "deb-src"; print }
      }' "$f"
  done
} >"$apt_dir/sources.list"
if ! grep -q . "$apt_dir/sources.list" "$apt_dir/sources.list.d/release.sources"; then
  echo "web-deps: found no Debian $codename entries in /etc/apt to take deb-src lines from" >&2
  exit 1
fi
cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::Etc::Preferences "$apt_dir/preferences";
Dir::Etc::PreferencesParts "$apt_dir/preferences.d";
Dir::State "$apt_dir/state";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir/cache";
APT::Get::Only-Source "true";
EOF
# As root, apt hands downloads to its sandbox user, who cannot write into our folders.
if [ "$(id -u)" -eq 0 ]; then
  echo 'APT::Sandbox::User "root";' >>"$apt_dir/apt.conf"
fi
export APT_CONFIG="$apt_dir/apt.conf"

# Once a run (fetch runs in a subshell, so the run's process id marks it, not a variable).
apt_update() {
  [ "$(cat "$apt_dir/updated" 2>/dev/null)" = "$$" ] && return
  echo "web-deps: apt-get update (private lists in $apt_dir/state)"
  apt-get -q -q update
  echo "$$" >"$apt_dir/updated"
}

# fetch SOURCE_PACKAGE: unpacks Debian's source (with Debian's patches) into OUTDIR/src/PKG and
# prints the unpacked tree's path.
fetch() {
  local pkg=$1 dir="$out/src/$1"
  if [ ! -f "$out/stamps/$pkg.src" ]; then
    apt_update >&2
    rm -rf "$dir"
    mkdir -p "$dir"
    echo "web-deps: apt-get source $pkg" >&2
    (cd "$dir" && apt-get -q -q source "$pkg" >"$out/src/$pkg.log" 2>&1) ||
      { tail -n 20 "$out/src/$pkg.log" >&2; exit 1; }
    touch "$out/stamps/$pkg.src"
  fi
  local tree
  tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  if [ -z "$tree" ]; then
    echo "web-deps: no unpacked source of $pkg in $dir" >&2
    exit 1
  fi
  echo "$tree"
}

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
# with exception support compiled in, like the game that links it (which catches exceptions).
cmake_lib simdjson -DSIMDJSON_ENABLE_THREADS=OFF -DSIMDJSON_DEVELOPER_MODE=OFF \
  -DCMAKE_CXX_FLAGS=-fexceptions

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
