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
# compositor, as WAYLAND_DEBUG shows, with equal minimum and maximum sizes
# and no request to be maximised or full screen.
on_wayland() {
    local name=$1
    shift
    desktop_spawn "$name" env "$@" WAYLAND_DEBUG=1 "$mivosk"
    local log="$desktop_work/$name.log"
    desktop_wait_for 20 grep -q 'xdg_toplevel@[0-9]*\.set_title("Mivosk")' "$log" ||
        desktop_fail "$name: no Wayland window: $(tail -n 5 "$log")"
    local min max
    min=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_min_size(\(.*\))$/\1/p' "$log" | tail -n1)
    max=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_max_size(\(.*\))$/\1/p' "$log" | tail -n1)
    [ -n "$min" ] && [ "$min" = "$max" ] || desktop_fail "$name: not of fixed size: minimum '$min', maximum '$max'"
    if grep -q 'xdg_toplevel@[0-9]*\.set_\(maximized\|fullscreen\)' "$log"; then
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
on_wayland no-x-server -u DISPLAY WAYLAND_DISPLAY="$wayland"
on_wayland wayland-chosen QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$wayland"

status=0
refusal=$(env -u DISPLAY WAYLAND_DISPLAY=mivosk-stale "$mivosk" 2>&1) || status=$?
[ "$status" -eq 1 ] || desktop_fail "stale Wayland alone: exit status $status, expected 1"
[ "$refusal" = "mivosk: cannot open a window: no usable display (DISPLAY=unset, WAYLAND_DISPLAY=mivosk-stale)" ] ||
    desktop_fail "stale Wayland alone: it said: $refusal"
echo "display_choice: stale Wayland alone: $refusal"
