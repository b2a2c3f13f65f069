#!/usr/bin/env bash
# A picture of the Windows window as it runs under Wine, for the user guide:
#   windows-screenshot.sh PROGRAM.exe OUT.png [FILE]
# Runs the program in a Wine desktop of its own (1024 by 720) on a private X
# server (Xvfb), waits until its window is mapped and painted, and takes the
# whole screen (ImageMagick's import). WINEPREFIX defaults to a prefix
# beside the program.
set -euo pipefail
program=$(realpath "$1") out=$(realpath -m "$2") file=${3:+$(realpath "$3")}
wine=/usr/lib/wine/wine64
export WINEPREFIX=${WINEPREFIX:-$(dirname "$program")/../wine-screenshot} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x720x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done

"$wine" explorer /desktop=vardanetool,1024x720 "$program" ${file:+"Z:$file"} &
# Its window carries the title "Vardanetool"; wait for it (the first start
# of a prefix takes a while).
for _ in $(seq 600); do
  xwininfo -root -tree 2>/dev/null | grep -q 'Vardanetool"' && break
  sleep 0.2
done
xwininfo -root -tree | grep -q 'Vardanetool"' || { echo "no window appeared" >&2; exit 1; }
# Painted once two pictures in a row are the same.
previous=""
for _ in $(seq 40); do
  import -window root "$out"
  current=$(md5sum < "$out")
  [[ "$current" == "$previous" ]] && break
  previous=$current
  sleep 0.5
done
echo "$out"
