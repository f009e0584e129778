#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# QT_SCALE_FACTOR through the real program on a private 1280x1024 Xvfb
# server: a value that is not a positive number, or at which the window would
# be smaller than its normal size or larger than the screen, ends it within
# 5 s with one line and status 2 (once it idled with no window, or opened one
# of 32767x32767 or 4x4 pixels); a good one opens the window, and Exit ends
# it with status 0.
# Usage: scale_factor.sh PATH_TO_MIVOSK
set -euo pipefail
mivosk=$1
. "$(dirname "$0")/../../testsupport/desktop/desktop.sh"
desktop_start


not_number="is not a positive number"
too_large="makes the window larger than the screen"
too_small="makes the window smaller than its normal size"
# name|value|the end of the line that refuses it, or "window"
while IFS='|' read -r name value expected; do
    if [ "$expected" = window ]; then
        desktop_spawn "scale-$value" env QT_SCALE_FACTOR="$value" "$mivosk"
        pid=$spawned
        desktop_wait_for 10 desktop_mivosk_shown || desktop_fail "$name: no window within 10 s"
        desktop_exit_mivosk "$name" "$pid"
        [ ! -s "$desktop_work/scale-$value.log" ] || desktop_fail "$name: it said: $(cat "$desktop_work/scale-$value.log")"
        echo "scale factor: $name: the window opened, Exit gave 0"
        continue
    fi
    status=0
    output=$(timeout 5 env QT_SCALE_FACTOR="$value" "$mivosk" 2>&1) || status=$?
    line="mivosk: QT_SCALE_FACTOR=$value $expected"
    [ "$status" -eq 2 ] || desktop_fail "$name: exit status $status, expected 2 (124: still running after 5 s); it said: $output"
    [ "$output" = "$line" ] || desktop_fail "$name: expected the one line '$line', got: $output"
    echo "scale factor: $name: $output"
done <<ROWS
zero|0|$not_number
not a number|nan|$not_number
infinite|inf|$not_number
negative|-1|$not_number
a word|abc|$not_number
ten billion|1e10|$too_large
a thousand|1000|$too_large
a hundredth|0.01|$too_small
one half|0.5|$too_small
one|1|window
one and a half|1.5|window
two|2|window
ROWS
