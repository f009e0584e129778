# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Windows programs under Wine on the private desktop of desktop.sh, each run
# in a Wine prefix of its own. Sourced after desktop.sh:
#
#   . desktop.sh; . wine.sh
#   wine_make_template DIR     make the prefix that the test runs copy
#   wine_start [PARTS...]      desktop_start PARTS, then a copy of the template
#   wine_path FILE             the Windows name of FILE
#
# Read from the environment (CMake sets them for each test, see
# testsupport/desktop/CMakeLists.txt):
#   MIVOSK_WINE_TEMPLATE  the template prefix; without it, as for the
#                         start-up benchmark, a prefix with Wine's defaults
#                         is made
#   MIVOSK_WINE_DLL_DIRS  colon-separated folders Wine searches for DLLs
#                         (Qt's and the mingw-w64 runtime's)
#   MIVOSK_WINE_QT_ENV    names of QT_ variables to pass on to the program,
#                         which Wine itself keeps from Windows programs
#   MIVOSK_WINE_TIME_LIMIT  seconds until the run is stopped (270)
#   MIVOSK_WINE_DPI       the display's dots per inch as Windows programs
#                         see them (Wine's default is 96)
# The prefix's Wine server is stopped, and the prefix removed, on exit.

export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

# The template's button face: an unusual colour, so that a window which
# does not take it from the system shows.
wine_button_face="212 196 160"

wine_path() { printf 'Z:%s' "${1//\//\\}"; }

wine_stop() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true
        timeout 30 wineserver -w 2>/dev/null || true
    fi
}

# A prefix with Wine's defaults, made without a display.
wine_make_prefix() {
    for tool in wine wineserver; do
        command -v "$tool" >/dev/null || desktop_fail "$tool is not installed"
    done
    rm -rf "$1"
    (
        export WINEPREFIX=$1
        unset DISPLAY WAYLAND_DISPLAY
        timeout 300 wine wineboot -i >>"$desktop_work/wineboot.log" 2>&1 && timeout 120 wineserver -w
    ) || desktop_fail "the Wine prefix was not made: $(cat "$desktop_work/wineboot.log")"
}

wine_make_template() {
    local prefix=$1
    # Wine registers every face it sees in the prefix and keeps it there, so
    # the template sees no Chinese face; each run adds those its own
    # fontconfig setup shows.
    cat >"$desktop_work/template-fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$desktop_work/fontconfig</cachedir>
</fontconfig>
CONF
    FONTCONFIG_FILE=$desktop_work/template-fonts.conf wine_make_prefix "$prefix"
    # Windows draw their own frames, as there is no window manager for them.
    # Qt sends its messages and its test logs to the debugger unless told
    # otherwise; the tests read them on standard output and error.
    cat >"$desktop_work/template.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\\Control Panel\\Colors]
"ButtonFace"="$wine_button_face"

[HKEY_CURRENT_USER\\Environment]
"QT_FORCE_STDERR_LOGGING"="1"
REG
    (
        export WINEPREFIX=$prefix FONTCONFIG_FILE=$desktop_work/template-fonts.conf
        unset DISPLAY WAYLAND_DISPLAY
        timeout 60 wine reg import "$(wine_path "$desktop_work/template.reg")" >>"$desktop_work/wineboot.log" 2>&1 &&
            timeout 120 wineserver -w
    ) || desktop_fail "the Wine prefix's settings were not made: $(cat "$desktop_work/wineboot.log")"
}

# Nothing interrupts it, the watchdog's signal included; a run the watchdog
# stopped fails, whatever its last command gave.
wine_cleanup() {
    local status=$?
    trap '' INT TERM
    if [ -s "$desktop_work/watchdog.log" ]; then
        echo "${0##*/}: $(cat "$desktop_work/watchdog.log")" >&2
        status=124
    fi
    wine_stop
    desktop_cleanup
    exit "$status"
}

wine_start() {
    desktop_start "$@"
    export WINEPREFIX=$desktop_work/wine
    trap wine_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    # The run ends within CTest's limit for a test (300 s), so that the
    # clean-up still stops all it started: the watchdog ends the Wine
    # programs, which the shell waits for, then the shell.
    desktop_spawn watchdog sh -c 'sleep "$1"; echo "stopped after $1 s"; wineserver -k; kill -TERM "$2"' \
        watchdog "${MIVOSK_WINE_TIME_LIMIT:-270}" "$$"
    if [ -n "${MIVOSK_WINE_TEMPLATE:-}" ]; then
        [ -d "$MIVOSK_WINE_TEMPLATE" ] || desktop_fail "there is no Wine prefix template $MIVOSK_WINE_TEMPLATE"
        cp -a --reflink=auto "$MIVOSK_WINE_TEMPLATE" "$WINEPREFIX"
    else
        wine_make_prefix "$WINEPREFIX"
    fi

    local dir dirs=()
    IFS=: read -r -a dirs <<<"${MIVOSK_WINE_DLL_DIRS:-}"
    WINEPATH=""
    for dir in "${dirs[@]}"; do WINEPATH+="${WINEPATH:+;}$(wine_path "$dir")"; done
    export WINEPATH

    local name
    for name in ${MIVOSK_WINE_QT_ENV:-}; do
        timeout 60 wine reg add 'HKCU\Environment' /v "$name" /t REG_SZ /d "${!name}" /f >/dev/null ||
            desktop_fail "could not pass $name on to Windows programs"
    done
    if [ -n "${MIVOSK_WINE_DPI:-}" ]; then
        timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$MIVOSK_WINE_DPI" /f \
            >/dev/null || desktop_fail "could not set the display to $MIVOSK_WINE_DPI dpi"
    fi
}
