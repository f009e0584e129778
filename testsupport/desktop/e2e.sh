#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Starts the real program on a private Xvfb server through the xcb platform
# plug-in, bare or under a window manager, and uses it as a user would, with
# the keyboard (xdotool): the window and the failure box are centred by their
# outer size, frame included; a channel computes; the failure box comes and
# goes with the focus back in the field; under a window manager the window
# keeps its size when another program resizes or maximises it and offers
# neither; and the Exit button ends the program with status 0. Results are
# read back through the clipboard. QT_SCALE_FACTOR, when set, is kept.
# Usage: e2e.sh PATH_TO_MIVOSK [WINDOW_MANAGER]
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
screen_width=$(desktop_geometry Width -root)
screen_height=$(desktop_geometry Height -root)

# centred NAME WINDOW: the outer rectangle is where the formula puts it, to
# within a pixel (a scale factor leaves the logical position half a pixel
# off), once the window manager is done with it.
centred() {
    local name=$1 window=$2 x y width height expected_x expected_y
    for _ in $(seq 20); do
        read -r x y width height <<<"$(desktop_outer "$window")"
        expected_x=$(((screen_width - width) / 2))
        expected_y=$(((screen_height - height) / 2))
        if [ $((x - expected_x)) -ge -1 ] && [ $((x - expected_x)) -le 1 ] &&
            [ $((y - expected_y)) -ge -1 ] && [ $((y - expected_y)) -le 1 ]; then
            echo "e2e: $name centred by its outer size ${width}x${height} at $x,$y"
            return
        fi
        sleep 0.1
    done
    desktop_fail "the $name's outer corner is at $x,$y, expected $expected_x,$expected_y (outer ${width}x${height})"
}
centred window "$window"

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

# A length that is not a number: the failure box, centred too and closed
# with Enter, gives the focus back to the length field, where typing goes on.
desktop_keys Tab Tab Tab Tab Tab
desktop_keys ctrl+a
xdotool type --delay 40 abc
desktop_keys Return
box=$(desktop_box Mivosk "$window")
centred "failure box" "$box"
desktop_keys Return
desktop_wait_for 10 sh -c "! xdotool search --onlyvisible --name '^Mivosk\$' | grep -qx $box" ||
    desktop_fail "the failure box did not close"
desktop_keys ctrl+a
xdotool type --delay 40 7000
desktop_keys Return shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
result=$(result_text)
[ "$result" = "158.480" ] || desktop_fail "after the failure box the result field reads '$result', expected 158.480"

if [ -n "$window_manager" ]; then
    # Fixed in size: nothing offers to resize or maximise it, and what
    # another program or the window manager does to its size is taken back.
    size="$(desktop_geometry Width -id "$window")x$(desktop_geometry Height -id "$window")"
    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    if grep -E -q '_NET_WM_ACTION_(RESIZE|MAXIMIZE_HORZ|MAXIMIZE_VERT)' <<<"$actions"; then
        desktop_fail "the window offers to change its size: $actions"
    fi
    same_size() { [ "$(desktop_geometry Width -id "$window")x$(desktop_geometry Height -id "$window")" = "$size" ]; }
    xdotool windowsize "$window" 800 600
    sleep 0.5
    desktop_wait_for 5 same_size || desktop_fail "resized from outside, the window stays $(desktop_geometry Width -id "$window") wide"
    wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
    sleep 0.5
    desktop_wait_for 5 same_size || desktop_fail "maximised from outside, the window stays $(desktop_geometry Width -id "$window") wide"
    echo "e2e: the window stays $size when resized or maximised from outside"
fi

desktop_click_exit "$window"
desktop_wait_for 10 sh -c "! kill -0 $app_pid 2>/dev/null" || desktop_fail "the window did not close on Exit"
status=0
wait "$app_pid" || status=$?
[ "$status" -eq 0 ] || desktop_fail "mivosk exited with $status: $(cat "$desktop_work/mivosk.log")"
echo "e2e: 135.840 and 158.480 computed, the failure box closed with the focus back, Exit ended with 0"
