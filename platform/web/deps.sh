#!/usr/bin/env bash
# Builds the browser build's libraries with emscripten from Debian's source packages:
#   platform/web/deps.sh OUT JOBS
# Sources come through a private APT configuration under OUT/apt whose entries are the machine's
# own APT sources as deb-src; each library is built once into OUT/prefix and marked done there,
# so a second run only checks. The cache is kept per emscripten version and build flags, and a
# library is built again when the way it is built here changes.
set -euo pipefail

out=$(realpath -m "$1")
jobs=${2:-2}
here=$(cd "$(dirname "$0")" && pwd)

# Every library is compiled for a module with threads (shared memory), optimised, and without
# emscripten's own SDL 1 (whose headers would come before SDL 2's); the flags are part of the
# cache's name, so changing them rebuilds.
flags="-O2 -pthread -sUSE_SDL=0"
key=$(printf '%s\n%s\n' "$(emcc --version | head -1)" "$flags" | sha256sum | cut -c1-12)
prefix=$out/prefix-$key
src=$out/src
apt=$out/apt
mkdir -p "$prefix" "$src" "$apt"
ln -sfn "prefix-$key" "$out/prefix"

# Debian's node modules (acorn for emscripten's JS optimiser) live in Debian's own folder, which
# a node installed from elsewhere does not search.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
# Node 20's own fetch makes the configure checks' programs hang at exit under emscripten.
emulator="node;--no-experimental-fetch"

packages=(zlib libpng1.6 libjpeg-turbo freetype libogg libvorbis libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer sqlite3 nlohmann-json3
  googletest)

apt_options=(
  -o "Dir::Etc=$apt/etc" -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt/etc/sources.list.d"
  -o "Dir::State=$apt/state" -o "Dir::State::status=$apt/state/status" -o "Dir::Cache=$apt/cache"
  -o "APT::Sandbox::User=$(id -un)" -o Debug::NoLocking=1 -o Acquire::Languages=none
)

fetch_sources() {
  local missing=()
  for p in "${packages[@]}"; do
    [ -e "$src/$p.dir" ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  mkdir -p "$apt/etc/sources.list.d" "$apt/etc/preferences.d" "$apt/state/lists/partial" "$apt/cache/archives/partial"
  touch "$apt/state/status"
  python3 "$here/deb-src.py" > "$apt/etc/sources.list.d/machine.sources"
  echo "Fetching the source packages: ${missing[*]}"
  # An archive of the machine's without source packages only warns; a missing package fails below.
  apt-get "${apt_options[@]}" update -qq || true
  for p in "${missing[@]}"; do
    rm -rf "$src/$p.tmp"
    mkdir -p "$src/$p.tmp"
    (cd "$src/$p.tmp" && apt-get "${apt_options[@]}" source -qq "$p" > ../"$p".log 2>&1) ||
      { cat "$src/$p.log"; echo "deps.sh: cannot fetch the source package $p" >&2; exit 1; }
    dir=$(find "$src/$p.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
    rm -rf "$src/$p"
    mv "$dir" "$src/$p"
    rm -rf "$src/$p.tmp"
    touch "$src/$p.dir"
  done
}

cmake_build() {
  local name=$1
  shift
  local build=$out/build/$name
  rm -rf "$build"
  emcmake cmake -S "$src/$name" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBUILD_SHARED_LIBS=OFF "$@" > "$build.log" 2>&1 ||
    { tail -40 "$build.log"; return 1; }
  cmake --build "$build" -j "$jobs" >> "$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
  cmake --install "$build" >> "$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
}

build_zlib() {
  # zlib's CMake file builds a shared library emscripten cannot make; its own configure knows it.
  local build=$out/build/zlib
  rm -rf "$build"
  cp -r "$src/zlib" "$build"
  (cd "$build" && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) > "$build.log" 2>&1 ||
    { tail -40 "$build.log"; return 1; }
}

build_libpng1.6() { cmake_build libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"; }

build_libjpeg-turbo() {
  # No SIMD in wasm's sense here; TurboJPEG decodes straight into RGBA as on the desktop.
  cmake_build libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=ON -DWITH_JAVA=OFF
}

build_freetype() {
  cmake_build freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
}

build_libogg() { cmake_build libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF; }
build_libvorbis() { cmake_build libvorbis -DOGG_ROOT="$prefix"; }

build_libsdl2() {
  cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON -DSDL_THREADS=ON
}

build_libsdl2-image() {
  cmake_build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

build_libsdl2-ttf() {
  cmake_build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_libsdl2-mixer() {
  cmake_build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_WAVE=ON
}

build_sqlite3() {
  # The amalgamation is generated by the source tree's own tools (tclsh and lemon, on the host),
  # then compiled for the browser as the one file it is. Without the write-ahead log: its index
  # lives in a shared mapping of a file, which the page's in-memory files never write back, so a
  # store reloaded from the browser's storage would miss its last commits. The rollback journal
  # leaves every commit in the database file itself.
  local build=$out/build/sqlite3
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && "$src/sqlite3/configure" --disable-tcl > configure.log 2>&1 && make -j "$jobs" sqlite3.c) > "$build.log" 2>&1 ||
    { tail -40 "$build.log"; return 1; }
  emcc $flags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$build/sqlite3.c" -o "$build/sqlite3.o" >> "$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include" "$prefix/lib/pkgconfig"
  emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

build_nlohmann-json3() { cmake_build nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON; }

# For the browser build's own unit tests, which run under node.
build_googletest() { cmake_build googletest -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF -DCMAKE_CXX_FLAGS="$flags -fexceptions"; }

fetch_sources
mkdir -p "$out/build"
for p in "${packages[@]}"; do
  recipe=$(declare -f "build_$p" cmake_build | sha256sum | cut -c1-12)
  [ "$(cat "$prefix/.done-$p" 2>/dev/null)" = "$recipe" ] && continue
  echo "Building $p for the browser"
  start=$(date +%s)
  "build_$p"
  echo "$recipe" > "$prefix/.done-$p"
  echo "  $p: $(($(date +%s) - start)) s"
done
