#!/usr/bin/env bash
# Installs what building, testing and running vardanetool need, from Debian's packages
# (the Windows cross build too: MinGW-w64, Wine to run its tests, and libyaml's
# sources in third_party/, since Debian has no MinGW build of libyaml).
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
  g++-mingw-w64-x86-64-posix wine64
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

# libyaml's sources for the Windows cross build, from Debian's source package
# (the version the Linux build links). apt-get source needs a deb-src entry:
# when there is none, the deb entries of debian.sources are repeated as one.
compgen -G "$root/third_party/libyaml-*/src/api.c" > /dev/null && exit 0
if ! grep -Eqs '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
    | $sudo tee /etc/apt/sources.list.d/vardanetool-src.sources > /dev/null
  $sudo apt-get update -qq
fi
mkdir -p "$root/third_party"
(cd "$root/third_party" && apt-get source -qq libyaml)
