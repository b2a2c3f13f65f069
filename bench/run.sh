#!/usr/bin/env bash
# The comparison table: every command of vardanetool-cli with -o against
# copying the same file durably (dd with fsync, the floor of a safe save), and
# writing to standard output against cat; mob-db and item-list against the
# same join in mawk; peak memory on a generated 1 GB monster database; the
# YAML and libconfig forms against txt (loading a server's dictionaries,
# mob-db and item-db on 10 MB); then the window's figures and the core's
# lines per second. Usage:
# bench/run.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
out=$here/out
bin=$build/bin
lines=${VT_BENCH_LINES:-1000000}
runs=${VT_BENCH_RUNS:-5}
mkdir -p "$out"
echo "Generating $lines-line files in $out ..."
"$bin/vt-bench-gen" "$out" "$lines"

# Wall time (s) and peak resident memory (MB) of one run of a command.
run_once() {
  /usr/bin/time -f "%e %M" -o "$out/time.txt" "$@" > /dev/null 2> "$out/stderr.txt" || true
  awk '{printf "%s %.0f\n", $1, $2 / 1024}' < <(tail -n 1 "$out/time.txt")
}
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# Runs the tool's command and its yardstick in turn, $runs times each, as
# the machine's speed drifts: prints the tool's median time, the yardstick's,
# the median of the pairwise ratios and the tool's largest peak memory.
versus() {
  local tool=$1 yardstick=$2 t y m peak=0
  : > "$out/pairs.txt"
  for _ in $(seq "$runs"); do
    read -r t m < <(run_once sh -c "$tool")
    read -r y _ < <(run_once sh -c "$yardstick")
    echo "$t $y" >> "$out/pairs.txt"
    ((m > peak)) && peak=$m
  done
  echo "$(cut -d' ' -f1 "$out/pairs.txt" | median) $(cut -d' ' -f2 "$out/pairs.txt" | median)" \
    "$(awk '{print $1 / ($2 > 0 ? $2 : 0.01)}' "$out/pairs.txt" | median) $peak"
}
two_places() { [[ $1 == - ]] && echo - || printf '%.2f' "$1"; }
size_mb() { awk -v b="$(stat -c %s "$1")" 'BEGIN{printf "%.0f", b/1048576}'; }
cli="'$bin/vardanetool-cli' --dic '$out/dic'"

printf '\n%-13s %-16s %5s %7s %7s %8s %7s %7s %8s %8s\n' command file MB "dd s" "-o s" "-o/dd" "cat s" "out s" \
  "out/cat" "peak MB"
# The file of each command; a command not named here works on NPC scripts (the
# linter on a clean folder of them).
declare -A file=([spawn]=npc_monster.txt [mob-db]=mob_db.txt [mob-list]=mob_branch.txt [item-db]=item_db.txt
                 [item-list]=item_box.txt [lint-script]=npc_folder.txt [identity]=mob_db.txt)
# First the floor of our own: the tool's stream with no command, every line
# read and written back unchanged (vt-bench-identity); then every command the
# batch front end lists; those that only report have no -o.
for cmd in identity $("$bin/vardanetool-cli" --help | awk '/^Commands/ {listed = 1; next} listed && /^$/ {exit} listed {print $1}'); do
  f=$out/${file[$cmd]:-npc_script.txt}
  tool="$cli '$cmd'"
  [[ $cmd == identity ]] && tool="'$bin/vt-bench-identity'"
  read -r out_s cat_s out_ratio peak < <(versus "$tool '$f' > '$out/result.txt'" "cat '$f' > '$out/copy.txt'")
  dd_s=- o_s=- o_ratio=-
  if [[ $cmd != check-script && $cmd != lint-script ]]; then
    o_tool="$cli -o '$out/result.txt' '$cmd'"
    [[ $cmd == identity ]] && o_tool="'$bin/vt-bench-identity' -o '$out/result.txt'"
    read -r o_s dd_s o_ratio o_peak < <(versus "$o_tool '$f'" \
      "dd if='$f' of='$out/copy.txt' bs=1M conv=fsync status=none")
    ((o_peak > peak)) && peak=$o_peak
  fi
  printf '%-13s %-16s %5s %7s %7s %8s %7s %7s %8s %8s\n' "$cmd" "$(basename "$f")" "$(size_mb "$f")" "$dd_s" \
    "$o_s" "$(two_places "$o_ratio")" "$cat_s" "$out_s" "$(two_places "$out_ratio")" "$peak"
done

# The same joins in mawk, standard output to a file on both sides; their
# output must be the tool's, byte for byte.
printf '\n%-13s %8s %8s %9s %s\n' command "awk s" "tool s" "awk/tool" output
join() {
  local cmd=$1 script=$2 dictionary=$3 f=$4 tool_s awk_s ratio same
  read -r tool_s awk_s ratio _ < <(versus "$cli '$cmd' '$f' > '$out/result.txt'" \
    "mawk -f '$here/$script' '$out/dic/$dictionary' '$f' > '$out/awk.txt'")
  same=$(cmp -s "$out/result.txt" "$out/awk.txt" && echo identical || echo DIFFERENT)
  printf '%-13s %8s %8s %9.2f %s\n' "$cmd" "$awk_s" "$tool_s" "$(awk -v r="$ratio" 'BEGIN{print 1 / r}')" "$same"
}
join mob-db mob_db_join.awk mob_db.txt "$out/mob_db.txt"
join item-list item_list_join.awk item_db.txt "$out/item_box.txt"

# Memory does not grow with the file: a 1 GB monster database, written with
# -o and to standard output, then deleted.
big=$out/big
mkdir -p "$big"
big_lines=$(awk -v l="$lines" -v b="$(stat -c %s "$out/mob_db.txt")" 'BEGIN{printf "%d", l * 1073741824 / b}')
"$bin/vt-bench-gen" "$big" "$big_lines" mob_db.txt
echo
for how in "-o '$big/result.txt'" "> '$big/result.txt'"; do
  case $how in -o*) args="$how mob-db '$big/mob_db.txt'" ;; *) args="mob-db '$big/mob_db.txt' $how" ;; esac
  read -r s peak < <(run_once sh -c "$cli $args")
  printf 'mob-db %-20s on %s MB: %6s s, peak %s MB\n' "${how%% *}" "$(size_mb "$big/mob_db.txt")" "$s" "$peak"
  rm -f "$big/result.txt"
done
rm -rf "$big"

# The newer forms, each against txt, standard output to a file or -o on
# both sides: loading the dictionaries of a generated server's root folder
# (lint-script over an empty file loads both halves), and mob-db and item-db
# over 10 MB databases with the txt dictionaries.
forms=$out/forms
"$bin/vt-bench-gen" "$forms" 1 servers
: > "$forms/empty.txt"
printf '\n%-36s %7s %7s %9s\n' "newer forms against txt" "form s" "txt s" "form/txt"
formcli="'$bin/vardanetool-cli' --dic '$forms/servers"
for form in yaml conf; do
  read -r form_s txt_s ratio _ < <(versus "$formcli/$form' lint-script '$forms/empty.txt'" \
    "$formcli/txt' lint-script '$forms/empty.txt'")
  printf '%-36s %7s %7s %9.2f\n' "dictionaries of the $form root" "$form_s" "$txt_s" "$ratio"
done
# Linting the 650 scripts the server loads, its databases and commands
# included, against cat of the same files.
scripts="'$forms/servers/lint-yaml/npc/re/functions.txt' '$forms/servers/lint-yaml/npc/re/bench/'*.txt"
for form in txt yaml conf; do
  read -r lint_s cat_s ratio _ < <(versus "$formcli/lint-$form' lint-script > '$forms/result.txt'" \
    "cat $scripts > '$forms/copy.txt'")
  printf '%-36s %7s %7s %9.2f\n' "lint-script on the $form root / cat" "$lint_s" "$cat_s" "$ratio"
done
for cmd in mob-db item-db; do
  base=$forms/${cmd%-db}_db_10mb
  for form in yml conf; do
    read -r form_s txt_s ratio _ < <(versus "$formcli/txt' $cmd '$base.$form' > '$forms/result.txt'" \
      "$formcli/txt' $cmd '$base.txt' > '$forms/result.txt'")
    printf '%-36s %7s %7s %9.2f\n' "$cmd > on 10 MB of $form" "$form_s" "$txt_s" "$ratio"
    read -r form_s txt_s ratio _ < <(versus "$formcli/txt' -o '$forms/result.txt' $cmd '$base.$form'" \
      "$formcli/txt' -o '$forms/result.txt' $cmd '$base.txt'")
    printf '%-36s %7s %7s %9.2f\n' "$cmd -o on 10 MB of $form" "$form_s" "$txt_s" "$ratio"
  done
done
rm -rf "$forms"

echo
echo "The window (offscreen), per file: load and show, the GO command, save, working text;"
echo "then undo and redo of the command, and the memory the undo history holds"
for run in "1 mob_db.txt" "0 npc_monster.txt" "5 npc_script.txt" "6 npc_script.txt" "7 npc_script.txt"; do
  read -r type name <<< "$run"
  QT_QPA_PLATFORM=offscreen "$bin/vt-bench-window" "$out/dic" "$out/$name" "$type" "$out/window.txt" 2> /dev/null |
    awk -v t="$type" -v n="$name" '{v[$1]=$2} END {
      printf "  GO item %s on %-16s load+show %5d ms  command %5d ms  save %5d ms  text %4.0f MB\n", t, n, v["load_and_show_ms"], v["command_ms"], v["save_ms"], v["working_text_mb"]
      printf "  %-30s undo %8d ms  redo %5d ms  history %5.1f MB\n", "", v["undo_ms"], v["redo_ms"], v["undo_history_mb"]}'
done

echo
VT_BENCH_DATA=$out "$bin/vt-bench-core" --benchmark_min_time=0.2
rm -f "$out"/*.txt
