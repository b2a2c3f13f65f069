#!/usr/bin/env bash
# Builds libjpeg-turbo (static, the libjpeg the window decodes its logo with)
# for MinGW-w64 from Debian's source package, since Debian has it for Linux
# only. Kept outside the clone beside Qt's build (scripts/build-qt-mingw.sh);
# a minute's work.
#
#   scripts/build-jpeg-mingw.sh            build unless already built
#   scripts/build-jpeg-mingw.sh --prefix   print where it is (or will be) installed
#
# VT_JPEG_MINGW overrides the place.
set -euo pipefail

version=2.1.5
prefix=${VT_JPEG_MINGW:-${XDG_CACHE_HOME:-$HOME/.cache}/vardanetool/jpeg-mingw-$version}
stamp="$prefix/.vardanetool-built"

case "${1:-}" in
  --prefix) echo "$prefix"; exit 0 ;;
esac
[[ -f "$stamp" ]] && exit 0

root=$(cd "$(dirname "$0")/.." && pwd)
work="$prefix.build"
mkdir -p "$work"
exec 9> "$work/lock"
flock 9
[[ -f "$stamp" ]] && exit 0

src=$(compgen -G "$work/libjpeg-turbo-$version/CMakeLists.txt" | head -1 || true)
if [[ -z "$src" ]]; then
  (cd "$work" && apt-get source -qq libjpeg-turbo > source.log 2>&1) || { cat "$work/source.log" >&2; exit 2; }
  src=$(compgen -G "$work/libjpeg-turbo-$version/CMakeLists.txt" | head -1 || true)
  if [[ -z "$src" ]]; then
    echo "build-jpeg-mingw.sh: Debian's libjpeg-turbo is no longer $version: update this script" >&2
    exit 2
  fi
fi
src=$(dirname "$src")

# The library alone: no SIMD (it needs NASM, and the logo is 99 by 100
# pixels), no TurboJPEG API, no programs.
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_JPEG8=OFF -DWITH_ARITH_ENC=ON -DWITH_ARITH_DEC=ON -Wno-dev > /dev/null
nice -n 19 cmake --build "$work/build" -j "${VT_JOBS:-2}" --target jpeg-static > /dev/null
# Only the library and its headers: installing everything would build the
# programs too.
mkdir -p "$prefix/lib" "$prefix/include"
cp "$work/build/libjpeg.a" "$prefix/lib/"
cp "$work/build/jconfig.h" "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$prefix/include/"
touch "$stamp"
rm -rf "$work/build" "$src"
