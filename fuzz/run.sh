#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS (default 300) each, FUZZ_JOBS
# (default 2) at a time, from corpora seeded with the golden cases (the
# database readers' with fuzz/seeds/ and the made-up server folders).
# Usage: fuzz/run.sh BUILD_DIR
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-300}
jobs=${FUZZ_JOBS:-2}
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../tests/data
# Every target the build made: fuzz-textfile, fuzz-commands and one for each
# command of the command table.
targets=()
shopt -s nullglob
for program in "$build"/bin/fuzz-*; do targets+=("${program##*/fuzz-}"); done
shopt -u nullglob
((${#targets[@]})) || { echo "no fuzz targets in $build/bin" >&2; exit 2; }

run_one() {
  local target=$1 corpus=$build/corpus/$1
  mkdir -p "$corpus"
  local command=$target status=0
  [[ $target == textfile || $target == commands ]] && command='*'
  # Every input file of the command's golden cases (a case may hold a folder
  # of them); for a database reader, the made-up databases of its form.
  local folder=$data/$command pattern='*.txt'
  case $target in
    yaml-database) folder=$data/servers pattern='*.yml'; cp "$here"/seeds/*.yml "$corpus"/ ;;
    conf-database) folder=$data/servers pattern='*.conf' ;;
  esac
  while IFS= read -r -d '' seed; do
    local name=${seed#"$data"/}
    cp "$seed" "$corpus/seed-${name//\//-}"
  done < <(find "$folder" -type f -name "$pattern" ! -name 'expected*' -print0)
  "$build/bin/fuzz-$target" "$corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -artifact_prefix="$build/fuzz-$target-" -print_final_stats=1 > "$build/fuzz-$target.log" 2>&1 || status=$?
  printf '%-14s %s  %s\n' "$target" "$(grep -E '^stat::number_of_executed_units' "$build/fuzz-$target.log" | awk '{print $2 " runs"}')" \
    "$([[ $status -eq 0 ]] && echo ok || echo "FAILED, see $build/fuzz-$target.log")"
  return $status
}

status=0
for ((i = 0; i < ${#targets[@]}; i += jobs)); do
  pids=()
  for t in "${targets[@]:i:jobs}"; do run_one "$t" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
done
exit $status
