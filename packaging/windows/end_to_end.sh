#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The packaged mivosk.exe under Wine, as a user drives it with the keyboard:
# the window in the system's button face, a channel computed, the failure
# box shown and closed with Enter, then Exit, with status 0. Screenshots of
# the window and the box go into SCREENSHOT_DIR.
#   end_to_end.sh STAGE_DIR SCREENSHOT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stage=$1
shots=$2
. "$here/../../testsupport/desktop/desktop.sh"
. "$here/../../testsupport/desktop/wine.sh"
for tool in xclip import convert; do
    command -v "$tool" >/dev/null || desktop_fail "$tool is not installed"
done
mkdir -p "$shots"

# The package brings its own DLLs, so Wine is not told where Qt's are; it
# runs from a copy, so that nothing it writes lands in the staged folder.
unset MIVOSK_WINE_DLL_DIRS
wine_start
cp -r "$stage" "$desktop_work/programs"
cd "$desktop_work/programs"
desktop_spawn mivosk wine mivosk.exe
app=$spawned
window=$(desktop_window Mivosk) || desktop_fail "no window: $(cat "$desktop_work/mivosk.log")"
xdotool windowfocus --sync "$window"
sleep 1
import -window root "$shots/window-kind0.png"

# Most of the window is its background, in the system's button face.
import -window "$window" "$desktop_work/window.png"
colour="rgb(${wine_button_face// /,})"
share=$(convert "$desktop_work/window.png" -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -colorspace Gray -format '%[fx:mean]' info:)
awk -v share="$share" 'BEGIN { exit !(share > 0.4) }' ||
    desktop_fail "only $share of the window is in the system button face $wine_button_face"

# The kind list has the focus: one step down is the channel; then the
# result, factor, Calculate and Exit, then the designation field.
desktop_keys Down Tab Tab Tab Tab Tab
xdotool type --delay 60 20a
desktop_keys Tab
xdotool type --delay 60 6000
desktop_keys Return
# Back to the result field, which Shift+Tab enters with its text selected.
desktop_keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ctrl+c
sleep 0.5
result=$(timeout 5 xclip -o -selection clipboard || true)
[ "$result" = "135.840" ] || desktop_fail "the result field reads '$result', expected 135.840"

# A length that is not a number: the failure box, closed by Enter.
desktop_keys Tab Tab Tab Tab Tab
xdotool type --delay 60 x
desktop_keys Return
other_window() { xdotool search --onlyvisible --name '^Mivosk$' | grep -vx -m1 "$window"; }
desktop_wait_for 5 other_window >/dev/null || desktop_fail "no failure box"
box=$(other_window)
sleep 0.5
import -window root "$shots/failure-box.png"
desktop_keys Return
sleep 0.5
if xdotool search --onlyvisible --name '^Mivosk$' | grep -qx "$box"; then
    desktop_fail "the failure box did not close on Enter"
fi

# Back from the length field to the Exit button, and Enter on it.
desktop_keys shift+Tab shift+Tab Return
desktop_wait_for 30 sh -c "! kill -0 $app 2>/dev/null" || desktop_fail "mivosk.exe still runs 30 s after Exit"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || desktop_fail "mivosk.exe ended with $status: $(cat "$desktop_work/mivosk.log")"
echo "135.840 computed, the failure box shown and closed, exit status 0"
