#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# A silent installation in one mode, then one in the other, under Wine: the
# second is refused with a non-zero status and leaves the first as it is,
# so there is one Add/Remove Programs entry, one Start-menu entry and one
# folder. Both orders.
#   check_other_mode.sh INSTALLER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1
. "$here/../../testsupport/desktop/desktop.sh"
. "$here/../../testsupport/desktop/wine.sh"

unset MIVOSK_WINE_DLL_DIRS
wine_start
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Mivosk'
declare -A dir=([CurrentUser]=$user_dir/AppData/Local/Programs/Mivosk
    [AllUsers]="$WINEPREFIX/drive_c/Program Files/Mivosk")
declare -A shortcut=(
    [CurrentUser]="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Mivosk.lnk"
    [AllUsers]="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Mivosk.lnk")
declare -A root=([CurrentUser]=HKCU [AllUsers]=HKLM)

# "MODE MODE": the modes whose entry, shortcut and folder exist.
installed() {
    local mode found=()
    for mode in CurrentUser AllUsers; do
        local entry=0
        wine reg query "${root[$mode]}\\$uninstall_key" >/dev/null 2>&1 && entry=1
        if [ $entry = 1 ] || [ -e "${shortcut[$mode]}" ] || [ -e "${dir[$mode]}" ]; then
            [ $entry = 1 ] && [ -e "${shortcut[$mode]}" ] && [ -f "${dir[$mode]}/mivosk.exe" ] ||
                desktop_fail "the $mode installation is incomplete: entry $entry, shortcut and folder: $(ls -d "${shortcut[$mode]}" "${dir[$mode]}" 2>&1)"
            found+=("$mode")
        fi
    done
    echo "${found[*]}"
}

for first in CurrentUser AllUsers; do
    [ $first = CurrentUser ] && second=AllUsers || second=CurrentUser
    timeout 300 wine "$installer" /S /$first || desktop_fail "the $first installation ended with $?"
    timeout 120 wineserver -w
    status=0
    timeout 300 wine "$installer" /S /$second || status=$?
    timeout 120 wineserver -w
    [ "$status" -ne 0 ] || desktop_fail "the $second installation over the $first one ended with status 0"
    now=$(installed)
    [ "$now" = "$first" ] || desktop_fail "after a $first and a $second installation, installed: '$now'"
    timeout 120 wine "${dir[$first]}/uninstall.exe" /S /$first
    timeout 120 wineserver -w
    now=$(installed)
    [ -z "$now" ] || desktop_fail "after removing the $first installation, installed: '$now'"
    echo "$second over $first: refused with $status, one entry, one shortcut"
done
