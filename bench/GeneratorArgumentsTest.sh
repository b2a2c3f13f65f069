#!/usr/bin/env bash
# vt-bench-gen writes nothing for arguments it does not take: each row runs it
# in a scratch folder and checks its exit status, where the usage went and
# that the folder stays empty.
# usage: GeneratorArgumentsTest.sh VT_BENCH_GEN
set -uo pipefail
generator=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# status | stream the usage goes to | arguments
cases=(
  "0|out|--help"
  "0|out|-h"
  "2|err|"
  "2|err|--lines out"
  "2|err|out --help"
  "2|err|out -5"
  "2|err|out 0"
  "2|err|out 10x"
  "2|err|out 100 no_such_file.txt"
  "2|err|out 100 mob_db.txt extra"
)
for row in "${cases[@]}"; do
  IFS='|' read -r expected stream arguments <<< "$row"
  rm -rf "${work:?}"/* && mkdir -p "$work/run"
  # shellcheck disable=SC2086 # the arguments are split on purpose
  (cd "$work/run" && "$generator" $arguments > ../stdout 2> ../stderr)
  status=$?
  [[ $status == "$expected" ]] || fail "'$arguments': exit $status, not $expected"
  grep -q '^usage: vt-bench-gen' "$work/std$stream" || fail "'$arguments': no usage on std$stream"
  [[ -z $(ls -A "$work/run") ]] || fail "'$arguments' wrote $(ls -A "$work/run")"
done

# A good call still writes.
(cd "$work/run" && "$generator" out 10 mob_db.txt) || fail "'out 10 mob_db.txt' failed"
[[ $(wc -l < "$work/run/out/mob_db.txt") == 10 ]] || fail "'out 10 mob_db.txt' did not write 10 lines"

exit $((failures > 0))
