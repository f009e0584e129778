#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The installer in silent mode under Wine, for one user or for all: every
# staged file is installed, with the uninstaller, the Start-menu entry and
# the Add/Remove Programs entry, the uninstaller calls itself one in its
# version information, and the installed program starts (its screenshot goes
# into SCREENSHOT_DIR); the silent uninstall, started as Add/Remove Programs
# starts it, leaves nothing behind.
#   check_install.sh INSTALLER STAGE_DIR VERSION CurrentUser|AllUsers SCREENSHOT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1
stage=$2
version=$3
mode=$4
shots=$5
. "$here/../../testsupport/desktop/desktop.sh"
. "$here/../../testsupport/desktop/wine.sh"
command -v import >/dev/null || desktop_fail "import is not installed"
mkdir -p "$shots"

# The installed program must start with the DLLs it was installed with.
unset MIVOSK_WINE_DLL_DIRS
wine_start
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
case $mode in
CurrentUser)
    dir=$user_dir/AppData/Local/Programs/Mivosk
    shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Mivosk.lnk"
    key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mivosk'
    ;;
AllUsers)
    dir="$WINEPREFIX/drive_c/Program Files/Mivosk"
    shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Mivosk.lnk"
    key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mivosk'
    ;;
*) desktop_fail "unknown mode $mode" ;;
esac

# Every file and folder of drive C: and the registry keys a package may
# write, for comparing before and after.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print |
        LC_ALL=C sort)
    wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' || true
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' || true
}

# The per-user Programs folder and the Uninstall keys are shared by every
# program; a used Windows has them, and an uninstaller leaves them.
mkdir -p "$user_dir/AppData/Local/Programs"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /f >/dev/null
wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /f >/dev/null
snapshot >"$desktop_work/before.txt"

timeout 300 wine "$installer" /S "/$mode"
timeout 120 wineserver -w
missing=$(cd "$stage" && find . -type f | while read -r file; do cmp -s "$file" "$dir/$file" || echo "$file"; done)
[ -z "$missing" ] || desktop_fail "not installed in $dir: $missing"
[ -f "$dir/uninstall.exe" ] || desktop_fail "no uninstaller"
description() {
    x86_64-w64-mingw32-windres -i "$1" -O rc 2>/dev/null | sed -n 's/^ *VALUE "FileDescription", "\(.*\)"$/\1/p'
}
[ "$(description "$dir/uninstall.exe")" = "Mivosk uninstaller" ] ||
    desktop_fail "uninstall.exe describes itself as '$(description "$dir/uninstall.exe")'"
[ "$(description "$installer")" = "Mivosk installer" ] ||
    desktop_fail "the installer describes itself as '$(description "$installer")'"
[ -f "$shortcut" ] || desktop_fail "no Start-menu entry $shortcut"
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
for value in "DisplayName    REG_SZ    Mivosk" "DisplayVersion    REG_SZ    $version" "DisplayIcon" \
    "UninstallString    REG_SZ    \"" "QuietUninstallString"; do
    grep -qF "$value" <<<"$entry" || desktop_fail "the Add/Remove Programs entry lacks '$value': $entry"
done

cd "$dir"
desktop_spawn installed wine mivosk.exe
app=$spawned
cd "$desktop_work"
window=$(desktop_window Mivosk) || desktop_fail "the installed program shows no window: $(cat "$desktop_work/installed.log")"
sleep 1
import -window root "$shots/installed-$mode.png"
# Alt+F4, as a user closes a window.
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
desktop_keys alt+F4
desktop_wait_for 30 sh -c "! kill -0 $app 2>/dev/null" || desktop_fail "the installed program still runs after Alt+F4"
wait "$app" || desktop_fail "the installed program ended with $?: $(cat "$desktop_work/installed.log")"

# The uninstaller as Add/Remove Programs would start it, silently.
quiet=$(sed -n 's/.*QuietUninstallString    REG_SZ    //p' <<<"$entry")
eval "timeout 300 wine $(sed 's/\\/\\\\/g' <<<"$quiet")"
timeout 120 wineserver -w
snapshot >"$desktop_work/after.txt"
if ! diff -u "$desktop_work/before.txt" "$desktop_work/after.txt" >"$desktop_work/left.diff"; then
    desktop_fail "left behind after uninstalling: $(grep '^[+-][^+-]' "$desktop_work/left.diff")"
fi
echo "$(cd "$stage" && find . -type f | wc -l) files installed into ${dir#"$WINEPREFIX/"}, shortcut and entry made, all removed"
