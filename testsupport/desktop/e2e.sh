#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Starts the real program on a private Xvfb server through the xcb platform
# plugin, bare or under the openbox window manager, and uses it as a user
# would, with the keyboard (xdotool): the window is centred by its outer size,
# a channel computes, the failure box comes and goes with the focus back in
# the field, and the Exit button ends the program with status 0. Results are
# read back through the clipboard.
# Usage: e2e.sh PATH_TO_MIVOSK [openbox]
set -euo pipefail
mivosk=$1
window_manager=${2:-}
. "$(dirname "$0")/desktop.sh"
command -v xclip >/dev/null || desktop_fail "xclip is not installed"

desktop_start $window_manager
desktop_spawn mivosk "$mivosk"
app_pid=$spawned
window=$(desktop_window Mivosk)
if [ -n "$window_manager" ]; then
    # The window manager gives the new window the focus.
    desktop_wait_for 10 sh -c "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $window ]" ||
        desktop_fail "the window did not get the keyboard focus"
else
    xdotool windowfocus --sync "$window"
fi

# Left, right, top, bottom; none without a window manager.
frame=(0 0 0 0)
if [ -n "$window_manager" ]; then
    desktop_wait_for 10 sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q =" ||
        desktop_fail "the window manager gave no frame"
    read -r -a frame <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
fi
outer_left=$(($(desktop_geometry 'Absolute upper-left X' -id "$window") - frame[0]))
outer_top=$(($(desktop_geometry 'Absolute upper-left Y' -id "$window") - frame[2]))
outer_width=$(($(desktop_geometry Width -id "$window") + frame[0] + frame[1]))
outer_height=$(($(desktop_geometry Height -id "$window") + frame[2] + frame[3]))
screen_width=$(desktop_geometry Width -root)
screen_height=$(desktop_geometry Height -root)
expected="$(((screen_width - outer_width) / 2)),$(((screen_height - outer_height) / 2))"
[ "$outer_left,$outer_top" = "$expected" ] ||
    desktop_fail "the window's outer corner is at $outer_left,$outer_top, expected $expected (frame ${frame[*]})"
echo "e2e: centred by its outer size ${outer_width}x${outer_height} at $outer_left,$outer_top"

# The text of the field that has the focus: Shift+Tab then Tab enters it
# again with its whole text selected.
result_text() {
    desktop_keys ctrl+a ctrl+c
    sleep 0.3
    timeout 5 xclip -o -selection clipboard
}

# The kind list has the focus: one step down is the channel. Then result,
# factor, Calculate, Exit, and the designation field.
desktop_keys Down Tab Tab Tab Tab Tab
xdotool type --delay 40 20a
desktop_keys Tab
xdotool type --delay 40 6000
desktop_keys Return
desktop_keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
result=$(result_text)
[ "$result" = "135.840" ] || desktop_fail "the result field reads '$result', expected 135.840"

# A length that is not a number: the failure box, closed with Enter, gives
# the focus back to the length field, where typing goes on.
desktop_keys Tab Tab Tab Tab Tab
desktop_keys ctrl+a
xdotool type --delay 40 abc
desktop_keys Return
desktop_wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --name '^Mivosk\$' | wc -l) -eq 2 ]" ||
    desktop_fail "no failure box"
desktop_keys Return
desktop_wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --name '^Mivosk\$' | wc -l) -eq 1 ]" ||
    desktop_fail "the failure box did not close"
desktop_keys ctrl+a
xdotool type --delay 40 7000
desktop_keys Return shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
result=$(result_text)
[ "$result" = "158.480" ] || desktop_fail "after the failure box the result field reads '$result', expected 158.480"

desktop_click_exit "$window"
desktop_wait_for 10 sh -c "! kill -0 $app_pid 2>/dev/null" || desktop_fail "the window did not close on Exit"
status=0
wait "$app_pid" || status=$?
[ "$status" -eq 0 ] || desktop_fail "mivosk exited with $status: $(cat "$desktop_work/mivosk.log")"
echo "e2e: 135.840 and 158.480 computed, the failure box closed with the focus back, Exit ended with 0"
