#!/usr/bin/env bash
# The zip for Windows, from a Windows cross build with the window:
#   package-windows.sh BUILD_DIR  ->  BUILD_DIR/vardanetool-VERSION-windows-x64.zip
# Both programs are linked statically (Qt, its windows platform plugin, the
# MinGW runtime), so the zip holds them, the sample dictionaries, the user
# guide and the licence, nothing else; a check refuses a program that needs a DLL that
# Windows does not have.
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$build/bin
for program in vardanetool vardanetool-cli; do
  [[ -f $bin/$program.exe ]] || { echo "package-windows.sh: no $bin/$program.exe (make build-windows, with Qt built)" >&2; exit 2; }
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=vardanetool-$version-windows-x64
stage=$build/package/$name
rm -rf "$build/package" "$build/$name.zip"
mkdir -p "$stage/docs"

for program in vardanetool vardanetool-cli; do
  x86_64-w64-mingw32-strip -o "$stage/$program.exe" "$bin/$program.exe"
done
"$root/scripts/windows-imports-check.sh" "$stage/vardanetool.exe" "$stage/vardanetool-cli.exe"
cp -r "$root/data/dic" "$stage/dic"
cp "$root/README.md" "$stage/"
cp "$root/docs/behaviour.md" "$root/docs/window.png" "$stage/docs/"
# Windows' own line breaks, so Notepad shows the lines.
sed 's/$/\r/' "$root/packaging/windows-readme.txt" > "$stage/README.txt"
sed 's/$/\r/' "$root/LICENSE" > "$stage/LICENSE.txt"

(cd "$build/package" && zip -qr9 "$build/$name.zip" "$name")
echo "$build/$name.zip ($(du -h "$build/$name.zip" | cut -f1))"
