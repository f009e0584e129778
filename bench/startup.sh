#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Start-up benchmark: time from starting the program to its window being
# mapped, and resident memory once shown, for mivosk and for a one-label Qt
# Widgets program built in the same tree, alternated on a private Xvfb
# (testsupport/desktop/desktop.sh), bare or under a window manager.
#   bench/startup.sh [BUILD_DIR] [RUNS] [WINDOW_MANAGER]
#   (defaults: build/release, 15, none)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-15}
probe=$build/bench/launch_probe
for program in "$probe" "$build/app/mivosk" "$build/bench/hello_label"; do
    [ -x "$program" ] || { echo "startup: $program is not built" >&2; exit 1; }
done

. testsupport/desktop/desktop.sh
desktop_start ${3:-}
work=$desktop_work

. bench/compare-startup.sh
measure() {
    case $1 in
    mivosk) "$probe" "$build/app/mivosk" 2>/dev/null ;;
    baseline) "$probe" "$build/bench/hello_label" 2>/dev/null ;;
    esac
}
echo "under ${3:-no window manager}"
compare_startup "$runs" mivosk "target at most 1.25x" "target at most +8 MiB"
