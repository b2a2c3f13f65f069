#!/usr/bin/env bash
# The Windows batch front end, run under Wine, must write what the Linux one
# writes, byte for byte: standard output, standard error, the exit status and
# a file written with -o, for every example file with the commands of its type,
# and for the linter's planted NPC folder, linted in one call.
#   same-output-on-windows.sh LINUX_CLI WINDOWS_CLI WINE64
# Run from the source folder, so both name the files alike. Exits 77 (skipped)
# when there is no Linux build to compare with.
set -uo pipefail
linux=$1 windows=$2 wine=$3
if [[ ! -x $linux ]]; then
  echo "skipped: no Linux build at $linux (make build makes it)"
  exit 77
fi

cases=(
  "spawn data/examples/npc_monster.txt"
  "mob-db data/examples/mob_db.txt"
  "mob-list data/examples/mob_branch.txt"
  "item-db data/examples/item_db.txt"
  "item-list data/examples/item_box.txt"
  "fix-script data/examples/npc_script.txt"
  "--names name fix-script data/examples/npc_script.txt"
  "check-script data/examples/npc_script.txt"
  "add-comments data/examples/npc_script.txt"
  "lint-script data/examples/npc_script.txt"
  "lint-script $(find tests/data/lint-script/planted -name '*.txt' ! -name expected.txt | sort | tr '\n' ' ')"
)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

run() {  # run SIDE PROGRAM... ARGS: outputs in $out/SIDE.*
  local side=$1
  shift
  "$@" > "$out/$side.out" 2> "$out/$side.err" < /dev/null
  echo $? > "$out/$side.status"
}

failed=0
compare() {  # compare WHAT
  local what
  for what in out err status written; do
    [[ -e $out/linux.$what || -e $out/windows.$what ]] || continue
    if ! cmp -s "$out/linux.$what" "$out/windows.$what"; then
      echo "DIFFERS ($what): $1"
      diff <(od -c "$out/linux.$what") <(od -c "$out/windows.$what") | head -20
      failed=1
    fi
  done
  rm -f "$out"/*
}

for c in "${cases[@]}"; do
  # The dictionaries named alike too (with their separator, which joins them).
  read -ra args <<< "--dic data/dic/ $c"
  run linux "$linux" "${args[@]}"
  run windows "$wine" "$windows" "${args[@]}"
  compare "${args[*]}"
  if [[ $c != check-script* && $c != lint-script* ]]; then  # these two write no text
    # Through the save: a file written with -o.
    run linux "$linux" -o "$out/linux.written" "${args[@]}"
    run windows "$wine" "$windows" -o "$out/windows.written" "${args[@]}"
    compare "-o ${args[*]}"
  fi
done
[[ $failed -eq 0 ]] && echo "the same output on Windows as on Linux for ${#cases[@]} cases"
exit $failed
