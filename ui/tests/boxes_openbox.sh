#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The failure box and the error box under the openbox window manager: each
# can be closed but not maximised; minimising one (openbox offers that for
# every dialog, whatever the program asks) does not leave the program hidden,
# the box and the window come back at once; and the error box is at least as
# wide as the failure box, so that its caption is not cut off.
# Usage: boxes_openbox.sh PATH_TO_MIVOSK PATH_TO_ERROR_BOX_PROBE
set -euo pipefail
mivosk=$1
probe=$2
. "$(dirname "$0")/../../testsupport/desktop/desktop.sh"

desktop_start openbox

check_box() { # NAME WINDOW
    local actions width
    desktop_wait_for 10 sh -c "xprop -id $2 _NET_WM_ALLOWED_ACTIONS | grep -q ACTION_CLOSE" ||
        desktop_fail "the $1 box cannot be closed: $(xprop -id "$2" _NET_WM_ALLOWED_ACTIONS)"
    actions=$(xprop -id "$2" _NET_WM_ALLOWED_ACTIONS)
    for action in MAXIMIZE_HORZ MAXIMIZE_VERT; do
        if grep -q "_NET_WM_ACTION_$action" <<<"$actions"; then
            desktop_fail "the $1 box offers $action: $actions"
        fi
    done
    xdotool windowminimize "$2"
    desktop_wait_for 5 sh -c "[ \$(xdotool search --onlyvisible --name '^Mivosk\$' | wc -l) -eq 2 ] &&
        xprop -id $2 WM_STATE | grep -q 'state: Normal' && xprop -id $main WM_STATE | grep -q 'state: Normal'" ||
        desktop_fail "minimising the $1 box left the program hidden"
    width=$(desktop_geometry Width -id "$2")
    echo "boxes: the $1 box is $width px wide and offers ${actions#*= }" >&2
    echo "$width"
}

desktop_spawn mivosk "$mivosk"
main=$(desktop_window Mivosk)
# Calculate on a tube of outer diameter x.
desktop_keys Tab Tab Tab Tab Tab
xdotool type --delay 40 x
desktop_keys Return
failure_width=$(check_box failure "$(desktop_box Mivosk "$main")")
desktop_keys Return
desktop_click_exit "$main"

desktop_spawn probe "$probe"
main=$(desktop_window Mivosk)
error_width=$(check_box error "$(desktop_box Mivosk "$main")")
[ "$error_width" -ge "$failure_width" ] ||
    desktop_fail "the error box is $error_width px wide, narrower than the failure box ($failure_width px)"
desktop_keys Return
echo "boxes: both boxes close, do not maximise and come straight back when minimised; error box $error_width px >= failure box $failure_width px"
