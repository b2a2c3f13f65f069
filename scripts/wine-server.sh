#!/bin/sh
# The Wine server of the Windows tests (CTest's fixture around them), with
# WINEPREFIX and the other Wine settings in the environment.
#   wine-server.sh start WINE64 WINESERVER: keeps one server running, and
#     with it the prefix's services (made with the prefix when it is missing),
#     so each test program starts in a fraction of a second, not in seconds;
#   wine-server.sh stop WINE64 WINESERVER: stops them all.
# The server and the services outlive the program that starts them, holding
# its output open: started by a test program, they would keep CTest (and a CI
# run) waiting for that output for ever. Started here, they write to a log in
# the prefix.
set -eu
action=$1 wine=$2 wineserver=$3
log=$WINEPREFIX/wine.log
case $action in
  start)
    mkdir -p "$WINEPREFIX"
    "$wineserver" -p < /dev/null >> "$log" 2>&1 || [ $? -eq 2 ]  # 2: one is running already
    "$wine" wineboot < /dev/null >> "$log" 2>&1
    ;;
  stop)
    "$wineserver" -k < /dev/null >> "$log" 2>&1 || true  # fails only when none is running
    ;;
esac
