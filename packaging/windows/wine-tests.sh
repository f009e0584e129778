#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Runs the Windows build's tests under Wine, each on its own Xvfb server with
# its own Wine prefix, all copied from one prefix made for this run:
#   wine-tests.sh BUILD_DIR STAGE_DIR PACKAGE_DIR QT_PREFIX SCREENSHOT_DIR [PATTERN]
# BUILD_DIR is the Windows build tree, STAGE_DIR the staged package folder
# (stage.sh), PACKAGE_DIR holds the zip and the installer (package.sh),
# QT_PREFIX is the Qt they were built with (tools/build-windows-qt). The
# test programs run from a copy of the staged folder, next to the DLLs and
# plugins that are shipped. PATTERN (a grep -E pattern) runs only the tests
# whose names match. Everything is removed at the end, whatever happens; the
# last line reads "N passed, N failed".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
stage=$(cd "$2" && pwd)
packages=$(cd "$3" && pwd)
qt=$(cd "$4" && pwd)
shots=$5
only=${6:-}
mkdir -p "$shots"
shots=$(cd "$shots" && pwd)
version=$(sed -n 's/^    VERSION //p' "$source_dir/CMakeLists.txt" | head -n1)

for tool in wine wineserver Xvfb xdotool xclip import convert unzip; do
    command -v "$tool" >/dev/null || { echo "wine-tests: $tool is not installed" >&2; exit 1; }
done

root=$(mktemp -d "${TMPDIR:-/tmp}/mivosk-wine.XXXXXX")
xvfb_pid=""
# Ends the current test's Wine processes and Xvfb.
end_session() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
        timeout 30 wineserver -w 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}
cleanup() {
    end_session
    if [ -d "$root/template" ]; then
        WINEPREFIX=$root/template wineserver -k 2>/dev/null || true
    fi
    rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Fontconfig setups: the machine's own, and ones that show Wine no Chinese
# face or only one of the two.
fontconfig() {
    local name=$1
    shift
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        for dir in /usr/share/fonts/truetype/dejavu "$@"; do echo "  <dir>$dir</dir>"; done
        echo "  <cachedir>$root/fontconfig-cache/$name</cachedir>"
        echo '</fontconfig>'
    } >"$root/fonts-$name.conf"
}
fontconfig none
fontconfig hei-only /usr/share/fonts/truetype/wqy
fontconfig kai-only /usr/share/fonts/truetype/arphic

# The prefix every test copies. It is made seeing no Chinese face, because
# Wine registers every face it sees in the prefix and keeps it there; each
# test adds the faces its own fontconfig setup shows. Windows draw their own
# frames (no window manager), and the button face is an unusual colour, so a
# window that does not take it from the system shows.
button_face="212 196 160"
started=$SECONDS
WINEPREFIX=$root/template FONTCONFIG_FILE=$root/fonts-none.conf timeout 300 wine wineboot -i >"$root/wineboot.log" 2>&1 ||
    { cat "$root/wineboot.log" >&2; exit 1; }
WINEPREFIX=$root/template wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
WINEPREFIX=$root/template wine reg add 'HKCU\Control Panel\Colors' /v ButtonFace /t REG_SZ /d "$button_face" /f >/dev/null
WINEPREFIX=$root/template timeout 120 wineserver -w
echo "wine-tests: Wine prefix made in $((SECONDS - started)) s"

# The folder the test programs run in: the package's files, Qt's test
# library and the test programs.
tests_dir=$root/programs
cp -r "$stage" "$tests_dir"
cp "$qt/bin/Qt6Test.dll" "$tests_dir/"
find "$build/core/tests" "$build/ui/tests" "$build/app/tests" "$build/platform/windows/tests" -maxdepth 1 -name '*.exe' \
    -exec cp {} "$tests_dir/" \;
cp "$source_dir/core/tests/calculate_cases.jsonl" "$tests_dir/"

# A Windows path for a file under /, which Wine maps to drive Z:.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# Starts a test: its own folder, prefix (a copy of the template) and Xvfb.
session=""
start_session() {
    session=$root/sessions/$1
    mkdir -p "$session"
    cp -a "$root/template" "$session/prefix"
    export WINEPREFIX=$session/prefix
    export FONTCONFIG_FILE=${2:-}
    [ -n "$FONTCONFIG_FILE" ] || unset FONTCONFIG_FILE
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" 2>"$session/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$session/display" ] && break
        sleep 0.1
    done
    [ -s "$session/display" ] || { echo "wine-tests: Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(head -n1 "$session/display")"
}
finish_session() {
    end_session
    [ -z "$session" ] || rm -rf "$session/prefix"
}

passed=0
failed=0
# run_test NAME FUNCTION [ARGS...]: the function runs in a subshell with
# errexit, inside a session that the subshell ends itself; its output goes
# to the test's log, shown when it fails.
run_test() {
    local name=$1
    shift
    [ -z "$only" ] || grep -qE "$only" <<<"$name" || return 0
    local begin=$SECONDS status=0
    set +e
    (
        set -e
        trap finish_session EXIT
        "$@"
    ) >"$root/$name.log" 2>&1
    status=$?
    set -e
    if [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
        echo "PASS   $name ($((SECONDS - begin)) s)$(tail -n1 "$root/$name.log" | sed 's/^/: /')"
    else
        failed=$((failed + 1))
        echo "FAIL!  $name ($((SECONDS - begin)) s)"
        sed 's/^/    /' "$root/$name.log"
    fi
}

# A GoogleTest suite, or the case file run through calculate_test.
core_suite() {
    start_session "$1"
    cd "$tests_dir"
    shift
    timeout 300 wine "$@"
}

# A Qt Test suite on the windows platform plugin; the environment and the
# functions to run come after the program's name.
qt_suite() {
    local program=$1 fonts=$2
    shift 2
    start_session "$program-${fonts:-system}" "${fonts:+$root/fonts-$fonts.conf}"
    cd "$tests_dir"
    local report=$session/report.txt status=0
    timeout 300 wine "$program.exe" -platform windows -o "$(winpath "$report"),txt" "$@" || status=$?
    grep -v '^PASS\|^QCRITICAL.*\(EnableNonClientDpiScaling\|fromWinHICON\)\|^Totals' "$report" || true
    grep '^Totals' "$report" || { echo "no totals: the suite did not finish"; return 1; }
    return "$status"
}

# The Windows suite with the faces the window must end up with; under the
# restricted font setups, only the test of the bundled faces.
bundled_faces() {
    local fonts=$1
    export MIVOSK_EXPECTED_FACES=$2
    if [ -n "$fonts" ]; then
        qt_suite tst_windows "$fonts" bundledFacesOnlyWhereNoneIsInstalled
    else
        qt_suite tst_windows ""
    fi
}

# Waits up to a minute for a top-level window whose title matches; prints
# its id, or lists the windows there are.
wait_for_window() {
    local title=$1 window=""
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "no window titled $title; the windows are:" >&2
        xdotool search --name '' 2>/dev/null | while read -r id; do
            echo "    $id '$(xdotool getwindowname "$id" 2>/dev/null)'" >&2
        done
        return 1
    fi
    echo "$window"
}

shot() { import -window root "$shots/$1.png"; }

# Alt+F4, as a user closes a window.
close_window() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.5
    keys alt+F4
}

# The share of a picture's pixels that have one colour ("r g b").
colour_share() {
    local colour="rgb(${2// /,})"
    convert "$1" -fill black +opaque "$colour" -fill white -opaque "$colour" -colorspace Gray -format '%[fx:mean]' info:
}

keys() { xdotool key --clearmodifiers --delay 60 "$@"; }

# Waits at most SECONDS for a background process to end; returns its status.
wait_for_exit() {
    local pid=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "process $pid still runs after $seconds s"
        return 124
    fi
    wait "$pid"
}

# The real program, as a user would drive it: the window at kind 0, a
# channel computed, a failure box, then Exit by keyboard; it must end with
# status 0.
end_to_end() {
    start_session end-to-end
    cd "$tests_dir"
    wine mivosk.exe >"$session/mivosk.log" 2>&1 &
    local app=$!
    local window
    window=$(wait_for_window '^Mivosk$') || { cat "$session/mivosk.log"; return 1; }
    xdotool windowfocus --sync "$window"
    sleep 1
    shot window-kind0
    # Most of the window is its background, in the system's button face.
    import -window "$window" "$session/window.png"
    local share
    share=$(colour_share "$session/window.png" "$button_face")
    awk -v share="$share" 'BEGIN { exit !(share > 0.4) }' ||
        { echo "only $share of the window is in the system button face $button_face"; return 1; }

    # The kind list has the focus: one step down is the channel; then the
    # result, factor, Calculate and Exit, then the designation field.
    keys Down Tab Tab Tab Tab Tab
    xdotool type --delay 60 20a
    keys Tab
    xdotool type --delay 60 6000
    keys Return
    # Back to the result field, which Shift+Tab enters with its text selected.
    keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ctrl+c
    sleep 0.5
    local result
    result=$(timeout 5 xclip -o -selection clipboard || true)
    [ "$result" = "135.840" ] || { echo "the result field reads '$result', expected 135.840"; return 1; }

    # A length that is not a number: the failure box, closed by Enter.
    keys Tab Tab Tab Tab Tab
    xdotool type --delay 60 x
    keys Return
    local box=""
    for _ in $(seq 50); do
        box=$(xdotool search --onlyvisible --name '^Mivosk$' | grep -vx "$window" | head -n1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || { echo "no failure box"; return 1; }
    sleep 0.5
    shot failure-box
    keys Return
    sleep 0.5
    if xdotool search --onlyvisible --name '^Mivosk$' | grep -qx "$box"; then
        echo "the failure box did not close on Enter"
        return 1
    fi

    # Back from the length field to the Exit button, and Enter on it.
    keys shift+Tab shift+Tab Return
    local status=0
    wait_for_exit "$app" 30 || status=$?
    [ "$status" -eq 0 ] || { echo "mivosk.exe ended with $status"; cat "$session/mivosk.log"; return 1; }
    echo "135.840 computed, the failure box shown and closed, exit status 0"
}

# Every file and folder of the prefix's drive C: and the registry keys a
# package may write, for comparing before and after.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print |
        LC_ALL=C sort)
    wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' || true
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' || true
}

# The installer in silent mode, for one user or for all: the files, the
# Start-menu entry and the Add/Remove Programs entry are there and the
# installed program starts; the silent uninstall leaves nothing behind.
install_silently() {
    local mode=$1
    start_session "install-$mode"
    local user_dir=$WINEPREFIX/drive_c/users/$(id -un)
    local dir shortcut key
    if [ "$mode" = CurrentUser ]; then
        dir=$user_dir/AppData/Local/Programs/Mivosk
        shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Mivosk.lnk"
        key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mivosk'
    else
        dir="$WINEPREFIX/drive_c/Program Files/Mivosk"
        shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Mivosk.lnk"
        key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mivosk'
    fi
    # The per-user Programs folder and the Uninstall keys are shared by every
    # program; a used Windows has them, and an uninstaller leaves them.
    mkdir -p "$user_dir/AppData/Local/Programs"
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /f >/dev/null
    wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /f >/dev/null
    snapshot >"$session/before.txt"

    timeout 300 wine "$packages/mivosk-$version-win64-setup.exe" /S "/$mode"
    timeout 120 wineserver -w
    local missing
    missing=$(cd "$stage" && find . -type f | while read -r file; do cmp -s "$file" "$dir/$file" || echo "$file"; done)
    [ -z "$missing" ] || { echo "not installed in $dir: $missing"; return 1; }
    [ -f "$dir/uninstall.exe" ] || { echo "no uninstaller"; return 1; }
    [ -f "$shortcut" ] || { echo "no Start-menu entry $shortcut"; return 1; }
    local entry
    entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
    for value in "DisplayName    REG_SZ    Mivosk" "DisplayVersion    REG_SZ    $version" "DisplayIcon" \
        "UninstallString    REG_SZ    \"" "QuietUninstallString"; do
        grep -qF "$value" <<<"$entry" || { echo "Add/Remove Programs entry lacks '$value':"; echo "$entry"; return 1; }
    done

    (cd "$dir" && wine mivosk.exe) &
    local app=$!
    local window
    window=$(wait_for_window '^Mivosk$')
    sleep 1
    shot "installed-$mode"
    close_window "$window"
    wait_for_exit "$app" 30

    # The uninstaller as Add/Remove Programs would start it, silently.
    local quiet
    quiet=$(sed -n 's/.*QuietUninstallString    REG_SZ    //p' <<<"$entry")
    eval "timeout 300 wine $(sed 's/\\/\\\\/g' <<<"$quiet")"
    timeout 120 wineserver -w
    snapshot >"$session/after.txt"
    if ! diff -u "$session/before.txt" "$session/after.txt" >"$session/left.diff"; then
        echo "left behind after uninstalling:"
        grep '^[+-][^+-]' "$session/left.diff"
        return 1
    fi
    echo "$(cd "$stage" && find . -type f | wc -l) files installed into ${dir#"$WINEPREFIX/"}, shortcut and entry made, all removed"
}

# The installer's pages, stepped through with Enter as a user who accepts
# every default would, with a screenshot of each. An administrator's default
# is to install for all users; the finish page starts the installed program.
install_with_pages() {
    start_session install-pages
    wine "$packages/mivosk-$version-win64-setup.exe" &
    local setup=$!
    local page window
    for page in welcome licence install-mode directory finish; do
        window=$(wait_for_window 'Mivosk Setup')
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        sleep 1.5
        shot "installer-$page"
        keys Return
    done
    wait_for_exit "$setup" 120
    local dir="$WINEPREFIX/drive_c/Program Files/Mivosk"
    [ -f "$dir/mivosk.exe" ] || { echo "the installer's pages did not install into $dir"; return 1; }
    window=$(wait_for_window '^Mivosk$')
    close_window "$window"
    timeout 120 wineserver -w
    echo "installer pages stepped through, mivosk.exe installed and started from the finish page"
}

# The portable zip holds one folder with exactly the staged files.
portable_zip() {
    mkdir -p "$root/unzipped"
    unzip -q "$packages/mivosk-$version-win64.zip" -d "$root/unzipped"
    diff -r "$stage" "$root/unzipped/mivosk-$version-win64"
    echo "zip holds mivosk-$version-win64/ with $(find "$stage" -type f | wc -l) files"
}

no_console() {
    local headers
    headers=$(x86_64-w64-mingw32-objdump -p "$stage/mivosk.exe")
    grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || { echo "mivosk.exe is not a Windows GUI program"; return 1; }
    echo "mivosk.exe: Windows GUI subsystem"
}

run_test no-console no_console
run_test portable-zip portable_zip
for suite in numbertext_test catalogue_test formulas_test; do
    run_test "core.$suite" core_suite "$suite" "$suite.exe"
done
run_test core.calculate_cases core_suite calculate_test calculate_test.exe --cases calculate_cases.jsonl
run_test ui.tst_mainwindow qt_suite tst_mainwindow ""
run_test windows.tst_windows bundled_faces "" "AR PL UKai CN|WenQuanYi Zen Hei"
run_test windows.bundled_faces_none bundled_faces none "AR PL UKai CN|WenQuanYi Zen Hei"
run_test windows.bundled_faces_hei_only bundled_faces hei-only "WenQuanYi Zen Hei|WenQuanYi Zen Hei"
run_test windows.bundled_faces_kai_only bundled_faces kai-only "AR PL UKai CN|AR PL UKai CN"
run_test windows.end_to_end end_to_end
run_test windows.install_current_user install_silently CurrentUser
run_test windows.install_all_users install_silently AllUsers
run_test windows.installer_pages install_with_pages

echo "wine-tests: screenshots in $shots"
echo "wine-tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
