#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Every way the real program can fail to open its window ends with exit
# status 1 and one line that names the cause, instead of the platform
# plug-in's page of advice: no display at all, a display that does not
# answer, a platform plug-in that does not exist, an unusable -display.
# Usage: cannot_open_window.sh PATH_TO_MIVOSK
set -uo pipefail
mivosk=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failed=0

# A display number that no X server uses here.
free=89
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

start="mivosk: cannot open a window:"
plugins="there is no Qt platform plug-in \"garbage\" (installed: "
# name|env arguments (unset variables first)|program arguments|expected line, or its start when it ends in *
cases=$(cat <<ROWS
no display at all|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM||$start no usable display (DISPLAY=unset, WAYLAND_DISPLAY=unset)
stale Wayland alone|-u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-stale||$start no usable display (DISPLAY=unset, WAYLAND_DISPLAY=wayland-stale)
X server gone|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$free||$start no usable display (DISPLAY=:$free, WAYLAND_DISPLAY=unset)
xcb chosen, no display|-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb||$start no usable display (DISPLAY=unset, WAYLAND_DISPLAY=unset)
unknown plug-in in QT_QPA_PLATFORM|-u WAYLAND_DISPLAY DISPLAY=:$free QT_QPA_PLATFORM=garbage||$start $plugins*
unknown plug-in given by -platform|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$free|-platform garbage|$start $plugins*
unknown plug-in given by --platform=|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$free|--platform=garbage|$start $plugins*
-display names an unusable display|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$free|-display :$free|$start cannot connect to the X display ":$free" given by -display
ROWS
)
while IFS='|' read -r name environment arguments expected; do
    # shellcheck disable=SC2086 # the rows hold word lists
    output=$(env $environment XDG_RUNTIME_DIR="$work/runtime" "$mivosk" $arguments 2>&1)
    status=$?
    if [ "$status" -ne 1 ]; then
        echo "cannot open window: $name: exit status $status, expected 1; it said: $output" >&2
        failed=1
        continue
    fi
    matches=""
    # shellcheck disable=SC2053 # a row ending in * matches the line's start
    if [[ $expected == *'*' ]]; then [[ $output == "${expected%\*}"* ]] && matches=1; else [ "$output" = "$expected" ] && matches=1; fi
    if [ -z "$matches" ] || [ "$(wc -l <<<"$output")" -ne 1 ]; then
        echo "cannot open window: $name: expected one line '$expected', got:" >&2
        echo "$output" >&2
        failed=1
        continue
    fi
    echo "cannot open window: $name: $output"
done <<<"$cases"
exit "$failed"
