#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Start-up benchmark under Wine, by the method of bench/startup.sh: the time
# from starting the program to its window being mapped on a private Xvfb
# (desktop.sh), and its resident memory once shown, for mivosk.exe and for
# the one-label Qt program built the same way, alternated, after one warm-up
# start each. Both run from a copy of the staged package folder, in a Wine
# prefix made for the run (wine.sh), with its Wine server kept running for
# the whole run, so each start pays for the program and not for starting
# Wine's server.
#   startup-wine.sh STAGE_DIR HELLO_LABEL_EXE [RUNS]   (tools/windows bench)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
stage=$(cd "$1" && pwd)
hello_label=$2
runs=${3:-31}
. "$source_dir/testsupport/desktop/desktop.sh"
. "$source_dir/testsupport/desktop/wine.sh"

work=$desktop_work
g++ -O2 -std=c++20 "$source_dir/bench/launch_probe.cpp" -lxcb -o "$work/launch_probe"
cp -r "$stage" "$work/programs"
cp "$hello_label" "$work/programs/"

started=$SECONDS
unset MIVOSK_WINE_TEMPLATE MIVOSK_WINE_DLL_DIRS
wine_start
echo "startup: Wine prefix made in $((SECONDS - started)) s"
wineserver -p

cd "$work/programs"
. "$source_dir/bench/compare-startup.sh"
measure() {
    case $1 in
    mivosk) "$work/launch_probe" wine mivosk.exe 2>/dev/null ;;
    baseline) "$work/launch_probe" wine hello_label.exe 2>/dev/null ;;
    esac
}
printf 'under Wine %s\n' "$(wine --version)"
compare_startup "$runs" mivosk.exe
