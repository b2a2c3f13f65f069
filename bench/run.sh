#!/usr/bin/env bash
# The comparison table: every command of vardanetool-cli against cat copying
# the same file, mob-db and item-list against the same join in mawk, peak
# memory against the file's size; then the window's figures and the core's
# lines per second. Usage: bench/run.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
out=$here/out
bin=$build/bin
lines=${VT_BENCH_LINES:-1000000}
runs=3
mkdir -p "$out"
echo "Generating $lines-line files in $out ..."
"$bin/vt-bench-gen" "$out" "$lines"

# Best wall time (s) and its peak resident memory (MB) of $runs runs of a command.
measure() {
  local best="" mem=""
  for _ in $(seq $runs); do
    /usr/bin/time -f "%e %M" -o "$out/time.txt" "$@" > /dev/null 2> "$out/stderr.txt" || true
    read -r t m < <(tail -n 1 "$out/time.txt")
    if [[ -z "$best" ]] || awk -v a="$t" -v b="$best" 'BEGIN{exit !(a<b)}'; then best=$t; mem=$m; fi
  done
  echo "$best $(awk -v k="$mem" 'BEGIN{printf "%.0f", k/1024}')"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (b == 0) b = 0.01; printf "%.2f", a/b }'; }
size_mb() { awk -v b="$(stat -c %s "$1")" 'BEGIN{printf "%.0f", b/1048576}'; }

printf '\n%-13s %-16s %7s %8s %8s %9s %8s %10s\n' command file "MB" "cat s" "tool s" "tool/cat" "peak MB" "peak/size"
declare -A file=([spawn]=npc_monster.txt [mob-db]=mob_db.txt [mob-list]=mob_branch.txt [item-db]=item_db.txt
                 [item-list]=item_box.txt [fix-script]=npc_script.txt [check-script]=npc_script.txt
                 [add-comments]=npc_script.txt)
declare -A tool_time
for cmd in spawn mob-db mob-list item-db item-list fix-script check-script add-comments; do
  f=$out/${file[$cmd]}
  read -r cat_s _ < <(measure sh -c "cat '$f' > '$out/copy.txt'")
  if [[ $cmd == check-script ]]; then
    read -r tool_s peak < <(measure "$bin/vardanetool-cli" --dic "$out/dic" "$cmd" "$f")
  else
    read -r tool_s peak < <(measure "$bin/vardanetool-cli" --dic "$out/dic" -o "$out/result.txt" "$cmd" "$f")
  fi
  tool_time[$cmd]=$tool_s
  mb=$(size_mb "$f")
  printf '%-13s %-16s %7s %8s %8s %9s %8s %10s\n' "$cmd" "${file[$cmd]}" "$mb" "$cat_s" "$tool_s" \
    "$(ratio "$tool_s" "$cat_s")" "$peak" "$(ratio "$peak" "$mb")"
done

printf '\n%-13s %8s %8s %14s\n' command "awk s" "tool s" "awk/tool"
read -r awk_s _ < <(measure sh -c "mawk -f '$here/mob_db_join.awk' '$out/dic/mob_db.txt' '$out/mob_db.txt' > '$out/awk.txt'")
printf '%-13s %8s %8s %14s\n' mob-db "$awk_s" "${tool_time[mob-db]}" "$(ratio "$awk_s" "${tool_time[mob-db]}")"
read -r awk_s _ < <(measure sh -c "mawk -f '$here/item_list_join.awk' '$out/dic/item_db.txt' '$out/item_box.txt' > '$out/awk.txt'")
printf '%-13s %8s %8s %14s\n' item-list "$awk_s" "${tool_time[item-list]}" "$(ratio "$awk_s" "${tool_time[item-list]}")"

echo
echo "The window (offscreen), per file: load and show, the GO command, save, working text;"
echo "then undo and redo of the command, and its undo step: lines, their old text, all it holds"
for run in "1 mob_db.txt" "0 npc_monster.txt" "5 npc_script.txt" "6 npc_script.txt" "7 npc_script.txt"; do
  read -r type name <<< "$run"
  QT_QPA_PLATFORM=offscreen "$bin/vt-bench-window" "$out/dic" "$out/$name" "$type" "$out/window.txt" 2> /dev/null |
    awk -v t="$type" -v n="$name" '{v[$1]=$2} END {
      printf "  GO item %s on %-16s load+show %5d ms  command %5d ms  save %5d ms  text %4.0f MB\n", t, n, v["load_and_show_ms"], v["command_ms"], v["save_ms"], v["working_text_mb"]
      printf "  %-30s undo %8d ms  redo %5d ms  step %7d lines, %5.1f MB text, %5.1f MB held\n", "", v["undo_ms"], v["redo_ms"], v["changed_lines"], v["undo_step_text_mb"], v["undo_step_mb"]}'
done

echo
VT_BENCH_DATA=$out "$bin/vt-bench-core" --benchmark_min_time=0.2
rm -f "$out"/*.txt
