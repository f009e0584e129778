#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Which display the real program opens its window on, with a headless Weston
# compositor beside an Xvfb server: X11 when both answer, so that the window
# is centred and framed, without a word about Wayland on the way; Wayland
# with its fixed size and no maximise request when no X server answers; a
# platform the user names is kept; and with nothing that answers, one line
# that names both variables.
# Usage: display_choice.sh PATH_TO_MIVOSK
set -euo pipefail
mivosk=$1
. "$(dirname "$0")/../../testsupport/desktop/desktop.sh"
command -v weston >/dev/null || desktop_fail "weston is not installed"

desktop_start weston
wayland=mivosk-test

# on_x11 NAME ENV...: the program opens its window on the X server, says
# nothing about platforms or Wayland on standard error, and ends with 0 when
# the window is closed.
on_x11() {
    local name=$1
    shift
    desktop_spawn "$name" env "$@" "$mivosk"
    local pid=$spawned
    desktop_click_exit "$(desktop_window Mivosk)"
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || desktop_fail "$name: exit status $status"
    if grep -i -E 'wayland|wl_display|plugin|platform|qt\.qpa' "$desktop_work/$name.log"; then
        desktop_fail "$name: it spoke of platforms"
    fi
    echo "display_choice: $name: on X11, without a word about platforms"
}

# on_wayland NAME ENV...: the program opens an xdg toplevel on the
# compositor with equal minimum and maximum sizes and no request to be
# maximised or full screen. It reaches the compositor through a relay that
# reads those requests from the wire protocol.
on_wayland() {
    local name=$1
    shift
    local requests="$desktop_work/$name.requests"
    desktop_spawn "$name-relay" python3 "$(dirname "$0")/xdg_toplevel_requests.py" \
        "$XDG_RUNTIME_DIR/$name" "$XDG_RUNTIME_DIR/$wayland" "$requests"
    desktop_wait_for 10 test -S "$XDG_RUNTIME_DIR/$name" || desktop_fail "$name: the relay did not start"
    desktop_spawn "$name" env "$@" WAYLAND_DISPLAY="$name" "$mivosk"
    desktop_wait_for 20 grep -qx 'set_title Mivosk' "$requests" ||
        desktop_fail "$name: no Wayland window: $(tail -n 5 "$desktop_work/$name.log")"
    desktop_wait_for 5 grep -q '^set_max_size ' "$requests" || true
    local min max
    min=$(sed -n 's/^set_min_size //p' "$requests" | tail -n1)
    max=$(sed -n 's/^set_max_size //p' "$requests" | tail -n1)
    # 0 0 means no bound at all.
    [ -n "$min" ] && [ "$min" != "0 0" ] && [ "$min" = "$max" ] ||
        desktop_fail "$name: not of fixed size: minimum '$min', maximum '$max'"
    if grep -q '^set_\(maximized\|fullscreen\)' "$requests"; then
        desktop_fail "$name: asks to be maximised"
    fi
    if xdotool search --name '^Mivosk$' >/dev/null; then
        desktop_fail "$name: a window on the X server too"
    fi
    kill "$spawned"
    echo "display_choice: $name: on Wayland, fixed at $min"
}

on_x11 both-answer WAYLAND_DISPLAY="$wayland"
on_x11 stale-wayland-beside-x WAYLAND_DISPLAY=mivosk-stale
on_wayland no-x-server -u DISPLAY
on_wayland wayland-chosen QT_QPA_PLATFORM=wayland

status=0
refusal=$(env -u DISPLAY WAYLAND_DISPLAY=mivosk-stale "$mivosk" 2>&1) || status=$?
[ "$status" -eq 1 ] || desktop_fail "stale Wayland alone: exit status $status, expected 1"
[ "$refusal" = "mivosk: cannot open a window: no usable display (DISPLAY=unset, WAYLAND_DISPLAY=mivosk-stale)" ] ||
    desktop_fail "stale Wayland alone: it said: $refusal"
echo "display_choice: stale Wayland alone: $refusal"
