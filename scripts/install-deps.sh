#!/usr/bin/env bash
# Installs what building, testing and running vardanetool need, from Debian's packages
# (the Windows cross build too: MinGW-w64, Wine to run its tests, and libyaml's
# sources in third_party/, since Debian has no MinGW build of libyaml; with
# --windows also Qt and libjpeg built for MinGW-w64 from Debian's sources).
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  libyaml-dev
  qt6-base-dev libgl-dev libicu-dev libjpeg62-turbo-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth mawk time
  clang libclang-rt-14-dev
  help2man dpkg-dev desktop-file-utils
  g++-mingw-w64-x86-64-posix wine64 zip fonts-dejavu-core
)

root=$(cd "$(dirname "$0")/.." && pwd)
sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# apt-get source needs a deb-src entry: when there is none, the deb entries
# of debian.sources are repeated as one.
if ! grep -Eqs '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    | $sudo tee /etc/apt/sources.list.d/vardanetool-src.sources > /dev/null
  $sudo apt-get update -qq
fi

# libyaml's sources for the Windows cross build, from Debian's source package
# (the version the Linux build links).
if ! compgen -G "$root/third_party/libyaml-*/src/api.c" > /dev/null; then
  mkdir -p "$root/third_party"
  (cd "$root/third_party" && apt-get source -qq libyaml)
fi

# --windows: the libraries of the Windows window too, built once per machine
# outside the clone: libjpeg (a minute) and Qt's base module (about 50
# CPU-minutes the first time).
if [[ "${1:-}" == "--windows" ]]; then
  "$root/scripts/build-jpeg-mingw.sh"
  if ! "$root/scripts/build-qt-mingw.sh" --ready; then
    qt=$("$root/scripts/build-qt-mingw.sh" --prefix)
    mkdir -p "$(dirname "$qt")"
    echo "Building Qt for MinGW-w64 into $qt (once per machine, 30 to 60 minutes; log: $qt.log)"
    "$root/scripts/build-qt-mingw.sh" > "$qt.log" 2>&1 || { tail -40 "$qt.log" >&2; exit 1; }
  fi
fi
