#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Pastes from a spreadsheet into the real window under openbox, through the
# X clipboard (xclip owns it, as a spreadsheet would): an Excel cell with
# ctrl+v and a LibreOffice cell from the primary selection with the middle
# button are computed as they show, without their line break; two cells are
# refused with the failure box and the field keeps its text.
# Usage: pastes_openbox.sh PATH_TO_MIVOSK
set -euo pipefail
mivosk=$1
. "$(dirname "$0")/../../testsupport/desktop/desktop.sh"
command -v xclip >/dev/null || desktop_fail "xclip is not installed"

desktop_start openbox
desktop_spawn mivosk "$mivosk"
main=$(desktop_window Mivosk)

# offer SELECTION TEXT: xclip owns the selection until another owner takes it.
offer() {
    printf "$2" | xclip -quiet -selection "$1" >/dev/null 2>&1 &
    desktop_groups+=("$!")
    desktop_wait_for 5 sh -c "[ \"\$(xclip -o -selection $1 | od -c)\" = \"\$(printf '$2' | od -c)\" ]" ||
        desktop_fail "xclip did not take the $1 selection"
}

# copied: what ctrl+a ctrl+c copies from the focused field, byte by byte.
copied() {
    desktop_keys ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard | od -An -c | tr -s ' '
}

expect() { # WHAT EXPECTED ACTUAL
    [ "$2" = "$3" ] || desktop_fail "$1 is '$3', expected '$2'"
    echo "pastes: $1 is '$3'"
}

# The weight, read from 重量 two Tabs on from the length field, and back.
weight() {
    desktop_keys Tab Tab
    copied
    desktop_keys shift+Tab shift+Tab
}

desktop_keys Down
desktop_keys Tab Tab Tab Tab Tab
xdotool type --delay 40 20a
desktop_keys Tab

echo "pastes: an Excel cell with ctrl+v"
offer clipboard '6000\r\n'
desktop_keys ctrl+v Return
expect "the length" "$(printf 6000 | od -An -c | tr -s ' ')" "$(copied)"
expect "the weight" "$(printf 135.840 | od -An -c | tr -s ' ')" "$(weight)"

echo "pastes: a LibreOffice cell with the middle button"
# Selecting the old text makes it the primary selection: cleared first.
desktop_keys ctrl+a BackSpace
offer primary '2500\n'
width=$(desktop_geometry Width -id "$main")
height=$(desktop_geometry Height -id "$main")
xdotool mousemove --window "$main" $((316 * width / 395)) $((99 * height / 340)) click 2
desktop_keys Return
expect "the length" "$(printf 2500 | od -An -c | tr -s ' ')" "$(copied)"
expect "the weight" "$(printf 56.600 | od -An -c | tr -s ' ')" "$(weight)"

echo "pastes: two cells"
offer clipboard '2500\n3000\n'
desktop_keys ctrl+v
box=$(desktop_box Mivosk "$main")
echo "pastes: refused with box $box"
desktop_keys Return
desktop_wait_for 5 sh -c "! xdotool search --onlyvisible --name '^Mivosk\$' | grep -qx $box" ||
    desktop_fail "the box did not close"
expect "the length" "$(printf 2500 | od -An -c | tr -s ' ')" "$(copied)"
