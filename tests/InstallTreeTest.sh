#!/usr/bin/env bash
# The install tree is complete and works where it lies: installs the build
# into a scratch prefix, checks every file, and runs the installed batch front
# end with no dictionary folder of its own, so it must find the installed ones.
# usage: InstallTreeTest.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1 build=$2 source=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$prefix" > /dev/null

for program in bin/vardanetool bin/vardanetool-cli; do
  [[ -x $prefix/$program ]] || fail "$program is missing or not executable"
done
[[ -e $prefix/bin/dic ]] && fail "bin/dic is installed: the programs would never look further"
diff -r "$source/data/dic" "$prefix/share/vardanetool/dic" > /dev/null || fail "share/vardanetool/dic differs from data/dic"

desktop=$prefix/share/applications/vardanetool.desktop
if [[ -f $desktop ]]; then
  desktop-file-validate "$desktop" || fail "vardanetool.desktop does not validate"
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [[ -x $prefix/bin/$exec_program ]] || fail "the menu entry starts '$exec_program', which is not installed"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [[ -f $prefix/share/icons/hicolor/$size/apps/$icon.png ]] || fail "no $size icon '$icon'"
  done
  [[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon '$icon'"
else
  fail "share/applications/vardanetool.desktop is missing"
fi

copyright=$prefix/share/doc/vardanetool/copyright
if [[ -f $copyright ]]; then
  grep -q '^License: GPL-3+$' "$copyright" || fail "the copyright file names no GPL-3+ licence"
else
  fail "share/doc/vardanetool/copyright is missing"
fi
grep -q 'GNU GENERAL PUBLIC LICENSE' "$source/LICENSE" && grep -q 'Version 3, 29 June 2007' "$source/LICENSE" ||
  fail "LICENSE is not the GPL-3.0 text"

man_page=$prefix/share/man/man1/vardanetool-cli.1.gz
if [[ -f $man_page ]]; then
  for text in '^\.TH VARDANETOOL-CLI' 'check-script' '^\.SH FILES' 'share/vardanetool/dic'; do
    zcat "$man_page" | grep -q -- "$text" || fail "the man page lacks '$text'"
  done
else
  fail "share/man/man1/vardanetool-cli.1.gz is missing"
fi

# In a scratch home, so a user's own dictionaries cannot stand in.
translated=$(HOME="$prefix/home" XDG_DATA_HOME="" \
  "$prefix/bin/vardanetool-cli" mob-db "$source/data/examples/mob_db.txt") || fail "the installed vardanetool-cli failed"
expected=$("$build/bin/vardanetool-cli" mob-db "$source/data/examples/mob_db.txt")
[[ $translated == "$expected" ]] || fail "the installed vardanetool-cli did not use the installed dictionaries"

exit $((failures > 0))
