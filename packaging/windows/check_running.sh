#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The silent installer or uninstaller under Wine while the installed Mivosk
# runs: it ends with a non-zero status and changes nothing, neither a file
# nor the Start-menu entry nor the Add/Remove Programs entry. Once Mivosk is
# closed, the same command does its work.
#   check_running.sh INSTALLER STAGE_DIR install|uninstall
# For "install", the installed files first get other contents, as those of
# an older version would be, so that a file replaced shows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1
stage=$2
what=$3
. "$here/../../testsupport/desktop/desktop.sh"
. "$here/../../testsupport/desktop/wine.sh"

unset MIVOSK_WINE_DLL_DIRS
wine_start
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
dir=$user_dir/AppData/Local/Programs/Mivosk
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Mivosk.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mivosk'

timeout 300 wine "$installer" /S /CurrentUser || desktop_fail "the first installation ended with $?"
timeout 120 wineserver -w
[ -f "$dir/mivosk.exe" ] || desktop_fail "the first installation put no mivosk.exe into $dir"
if [ "$what" = install ]; then
    # Windows ignores what follows a program's or a face's own data.
    find "$dir" -type f ! -name uninstall.exe -exec sh -c 'printf "older version" >>"$1"' sh {} \;
fi

# The installed files with their checksums, the shortcut and the entry.
state() {
    (cd "$dir" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
    stat -c '%s %n' "$shortcut" 2>&1 || true
    { wine reg query "$key" 2>&1 || true; } | tr -d '\r'
}

cd "$dir"
desktop_spawn mivosk wine mivosk.exe
app=$spawned
cd "$desktop_work"
window=$(desktop_window Mivosk) || desktop_fail "the installed program shows no window: $(cat "$desktop_work/mivosk.log")"
state >"$desktop_work/before.txt"

# Waits for the copy of the uninstaller that NSIS starts from the temporary
# folder, in this prefix, to end.
uninstaller_copy_ended() {
    local pid
    for pid in $(pgrep -f 'Au_\.exe' || true); do
        if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            return 1
        fi
    done
}

status=0
case $what in
install)
    timeout 120 wine "$installer" /S /CurrentUser || status=$?
    command="the installer"
    ;;
uninstall)
    # In place (_?=), so that its status is the uninstaller's own, then as
    # Add/Remove Programs starts it, from a copy in the temporary folder.
    timeout 120 wine "$dir/uninstall.exe" /S /CurrentUser "_?=$(wine_path "$dir")" || status=$?
    state >"$desktop_work/in-place.txt"
    diff -u "$desktop_work/before.txt" "$desktop_work/in-place.txt" >"$desktop_work/changed.diff" ||
        desktop_fail "the uninstaller, run in place while Mivosk runs, changed: $(cat "$desktop_work/changed.diff")"
    timeout 120 wine "$dir/uninstall.exe" /S /CurrentUser
    desktop_wait_for 60 uninstaller_copy_ended || desktop_fail "the uninstaller's copy still runs after 60 s"
    command="the uninstaller"
    ;;
*) desktop_fail "unknown command $what" ;;
esac
[ "$status" -ne 0 ] || desktop_fail "$command ended with status 0 while Mivosk runs"
state >"$desktop_work/after.txt"
diff -u "$desktop_work/before.txt" "$desktop_work/after.txt" >"$desktop_work/changed.diff" ||
    desktop_fail "$command changed, while Mivosk runs: $(cat "$desktop_work/changed.diff")"
kill -0 "$app" 2>/dev/null || desktop_fail "Mivosk ended while $command ran"

xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
desktop_keys alt+F4
desktop_wait_for 30 sh -c "! kill -0 $app 2>/dev/null" || desktop_fail "Mivosk still runs after Alt+F4"
timeout 120 wineserver -w
case $what in
install)
    timeout 300 wine "$installer" /S /CurrentUser || desktop_fail "the installer ended with $? once Mivosk was closed"
    missing=$(cd "$stage" && find . -type f | while read -r file; do cmp -s "$file" "$dir/$file" || echo "$file"; done)
    [ -z "$missing" ] || desktop_fail "not replaced once Mivosk was closed: $missing"
    ;;
uninstall)
    timeout 120 wine "$dir/uninstall.exe" /S /CurrentUser
    timeout 120 wineserver -w
    [ ! -e "$dir" ] && [ ! -e "$shortcut" ] || desktop_fail "the uninstaller left files once Mivosk was closed"
    ! wine reg query "$key" >/dev/null 2>&1 || desktop_fail "the uninstaller left its entry once Mivosk was closed"
    ;;
esac
echo "$command ended with $status while Mivosk ran and changed nothing; once Mivosk was closed, it did its work"
