#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The installer's pages under Wine, stepped through with Enter as a user who
# accepts every default would, with a screenshot of each in SCREENSHOT_DIR.
# An administrator's default is to install for all users; the finish page
# starts the installed program.
#   installer_pages.sh INSTALLER SCREENSHOT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$1
shots=$2
. "$here/../../testsupport/desktop/desktop.sh"
. "$here/../../testsupport/desktop/wine.sh"
command -v import >/dev/null || desktop_fail "import is not installed"
mkdir -p "$shots"

unset MIVOSK_WINE_DLL_DIRS
wine_start
desktop_spawn setup wine "$installer"
setup=$spawned
# The pages after the first add a blank to the title.
setup_window() { xdotool search --onlyvisible --name '^Mivosk Setup' | head -n1; }
setup_window_shown() { [ -n "$(setup_window)" ]; }
# settled PNG: a screenshot once the screen has stopped changing for a
# second and a half and differs from the page before: a slow page (the
# copying, under load) is not taken for the next one.
previous=""
settled() {
    local shot=$desktop_work/shot.png last=$desktop_work/last.png
    import -window root "$last"
    for _ in $(seq 120); do
        sleep 1.5
        import -window root "$shot"
        if [ "$(compare -metric AE "$shot" "$last" null: 2>&1)" = 0 ] &&
            { [ -z "$previous" ] || [ "$(compare -metric AE "$shot" "$previous" null: 2>&1)" != 0 ]; }; then
            cp "$shot" "$1"
            previous=$1
            return
        fi
        mv "$shot" "$last"
    done
    desktop_fail "the installer's $1 page did not settle"
}
for page in welcome licence install-mode directory finish; do
    if ! desktop_wait_for 60 setup_window_shown; then
        echo "the windows are:"
        xdotool search --name '' | while read -r id; do echo "    $id '$(xdotool getwindowname "$id")'"; done
        desktop_fail "no installer window for the $page page: $(cat "$desktop_work/setup.log")"
    fi
    window=$(setup_window)
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    settled "$shots/installer-$page.png"
    desktop_keys Return
done
desktop_wait_for 120 sh -c "! kill -0 $setup 2>/dev/null" || desktop_fail "the installer still runs after its finish page"
wait "$setup" || desktop_fail "the installer ended with $?: $(cat "$desktop_work/setup.log")"
dir="$WINEPREFIX/drive_c/Program Files/Mivosk"
[ -f "$dir/mivosk.exe" ] || desktop_fail "the installer's pages did not install into $dir"
window=$(desktop_window Mivosk) || desktop_fail "the finish page did not start mivosk.exe"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5
desktop_keys alt+F4
timeout 120 wineserver -w
echo "installer pages stepped through, mivosk.exe installed and started from the finish page"
