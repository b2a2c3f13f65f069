#!/usr/bin/env bash
# Builds Qt's base module (Core, Gui, Widgets, Test and the `windows` and
# `offscreen` platform plugins, static) for MinGW-w64 from Debian's source package, since Debian has
# no Qt for MinGW. The version is the one of Debian's host tools (moc, rcc,
# uic), which the cross build runs. The result is kept outside the clone, so
# a machine builds it once (about 950 steps, 50 CPU-minutes); a build stopped
# halfway goes on where it stopped.
#
#   scripts/build-qt-mingw.sh            build unless already built
#   scripts/build-qt-mingw.sh --prefix   print where it is (or will be) installed
#   scripts/build-qt-mingw.sh --ready    exit 0 when it is built
#   scripts/build-qt-mingw.sh --background  build unless built, detached from
#                                        the caller, logging to PREFIX.log
#
# VT_QT_MINGW overrides the place; VT_JOBS the parallel jobs (2).
set -euo pipefail

version=6.4.2
prefix=${VT_QT_MINGW:-${XDG_CACHE_HOME:-$HOME/.cache}/vardanetool/qt-mingw-$version}
stamp="$prefix/.vardanetool-built"
# Raised whenever the configuration below changes, so that a machine's older
# build is built again.
recipe=2
ready() { [[ "$(cat "$stamp" 2>/dev/null)" == "$recipe" ]]; }

case "${1:-}" in
  --prefix) echo "$prefix"; exit 0 ;;
  --ready) ready; exit ;;
  --background)
    ready && exit 0
    log="$prefix.log" failed="$prefix.failed"
    mkdir -p "$prefix.build"
    if ! flock -n "$prefix.build/lock" true; then
      echo "Qt for MinGW-w64 is being built in the background (log: $log)"
      exit 0
    fi
    if [[ -e "$failed" ]]; then
      echo "The last build of Qt for MinGW-w64 failed; its log ends:" >&2
      tail -5 "$log" >&2
    fi
    rm -f "$failed"
    # Its own session, and no output shared with the caller: a CI run or a
    # terminal that started it does not wait for it.
    setsid bash -c '"$1" >> "$2" 2>&1 || touch "$3"' _ "$0" "$log" "$failed" < /dev/null > /dev/null 2>&1 &
    echo "Qt for MinGW-w64 is being built in the background (once per machine, about 50 CPU-minutes; log: $log)"
    exit 0
    ;;
esac
ready && exit 0

root=$(cd "$(dirname "$0")/.." && pwd)
work="$prefix.build"
mkdir -p "$work"
# One build at a time, whoever started it (install-deps.sh --windows and a
# user's own run).
exec 9> "$work/lock"
flock 9
ready && exit 0

host_version=$(/usr/lib/qt6/libexec/moc -v | awk '{print $2}')
if [[ "$host_version" != "$version" ]]; then
  echo "build-qt-mingw.sh: the host's moc is $host_version, this script builds $version" >&2
  exit 2
fi

src=$(compgen -G "$work/qt6-base-$version*/CMakeLists.txt" | head -1 || true)
if [[ -z "$src" ]]; then
  (cd "$work" && apt-get source -qq qt6-base > source.log 2>&1) || { cat "$work/source.log" >&2; exit 2; }
  src=$(compgen -G "$work/qt6-base-$version*/CMakeLists.txt" | head -1)
fi
src=$(dirname "$src")

# direct2d stays on: with it off, Qt 6.4.2 still builds its DirectWrite font
# database, which calls code that is built only with direct2d, and the link
# of a program fails (undefined QWindowsFontDatabaseBase::createDirectWriteFace;
# patching the CMake condition of the font engine is not enough).
# Everything but Core, Gui, Widgets, Test and the windows plugin is off;
# the third-party libraries are Qt's own copies (none of this machine's
# Linux libraries may leak in). tabletevent needs a source Debian removed;
# androiddeployqt is turned on by a Debian patch.
cmake -S "$src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_testlib=ON \
  -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_androiddeployqt=OFF \
  -DFEATURE_jpeg=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_doubleconversion=OFF \
  -DFEATURE_zstd=OFF -DFEATURE_icu=OFF

nice -n 19 cmake --build "$work/build" -j "${VT_JOBS:-2}"
rm -rf "$prefix"
cmake --install "$work/build" > /dev/null
echo "$recipe" > "$stamp"
# The sources and objects (about 1.5 GB) are no longer needed.
rm -rf "$work/build" "$src"
