#!/bin/sh
# Runs a GoogleTest program under Wine and passes only when the program ran to
# its end with every test passed:
#   wine-gtest.sh WINE64 PROGRAM REPORT [ARGS...]
# A program that crashes under Wine can still come back with status 0 (the
# crash goes to Wine's debugger), so the status alone proves nothing. The
# program's XML report, written only after its last test, must exist and
# count some tests, no failure and no error. REPORT is a path of this machine; the
# program is given it as Wine sees it (drive Z:).
set -u
wine=$1 program=$2 report=$3
shift 3
rm -f "$report"
"$wine" "$program" "--gtest_output=xml:Z:$report" "$@"
status=$?
if [ "$status" -ne 0 ]; then
  echo "wine-gtest: $program ended with status $status" >&2
  exit 1
fi
if [ ! -s "$report" ]; then
  echo "wine-gtest: $program ended before its last test (no report): it crashed or was stopped" >&2
  exit 1
fi
summary=$(grep -m1 '<testsuites ' "$report")
case $summary in
  *' tests="0"'*)
    echo "wine-gtest: $program ran no test" >&2
    exit 1
    ;;
  *' failures="0"'*' errors="0"'*) ;;
  *)
    echo "wine-gtest: $program reports failures: $summary" >&2
    exit 1
    ;;
esac
