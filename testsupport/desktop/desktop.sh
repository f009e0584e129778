# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# A private desktop for the tests that run the real program: an Xvfb server
# and, on request, a window manager (openbox, icewm, fluxbox, xfwm4,
# metacity, awesome, kwin or i3), a D-Bus session with the AT-SPI registry,
# the Orca screen reader and a headless Weston compositor. Sourced by the
# test scripts:
#
#   . desktop.sh
#   desktop_start [WINDOW_MANAGER] [atspi] [orca] [weston]
#   desktop_spawn NAME COMMAND...   start a program of the test; its pid is $spawned
#   window=$(desktop_window TITLE)
#   box=$(desktop_box TITLE WINDOW)   a box of WINDOW's, titled TITLE
#   desktop_outer WINDOW            "x y width height" of its frame on the screen
#
# Each part gets its own home and runtime folders under $desktop_work, so no
# setting of the user's is read or written. Everything started is stopped,
# with every process it started in turn, and the folder removed, on exit.

desktop_work=$(mktemp -d)
desktop_groups=()

desktop_cleanup() {
    local group
    # No notices from the shell about the programs stopped here.
    disown -a 2>/dev/null || true
    for ((i = ${#desktop_groups[@]} - 1; i >= 0; i--)); do
        kill -TERM -- "-${desktop_groups[i]}" 2>/dev/null || true
    done
    for _ in $(seq 50); do
        local alive=""
        for group in "${desktop_groups[@]}"; do
            if kill -0 -- "-$group" 2>/dev/null; then alive=1; fi
        done
        [ -z "$alive" ] && break
        sleep 0.1
    done
    for group in "${desktop_groups[@]}"; do
        kill -KILL -- "-$group" 2>/dev/null || true
    done
    rm -rf "$desktop_work"
}
trap desktop_cleanup EXIT

desktop_fail() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# Each program runs in a session of its own, so that stopping it also stops
# what it spawned (the AT-SPI bus launcher under D-Bus, for one).
desktop_spawn() {
    local name=$1
    shift
    setsid "$@" >"$desktop_work/$name.log" 2>&1 &
    spawned=$!
    desktop_groups+=("$spawned")
}

desktop_wait_for() { # SECONDS COMMAND...
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

desktop_start() {
    for tool in Xvfb xdotool xprop xwininfo; do
        command -v "$tool" >/dev/null || desktop_fail "$tool is not installed"
    done
    export HOME="$desktop_work/home" XDG_RUNTIME_DIR="$desktop_work/runtime"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER

    # Xvfb picks a free display number and writes it to fd 3. Without
    # -noreset it starts afresh whenever its last client leaves, and forgets
    # the root's properties.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$desktop_work/display" \
        2>"$desktop_work/xvfb.log" &
    desktop_groups+=($!)
    desktop_wait_for 10 test -s "$desktop_work/display" || desktop_fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$desktop_work/display")"

    local part
    for part in "$@"; do
        case $part in
        openbox)
            # openbox takes the root before it reads its configuration. A
            # window mapped in between can wait forever: openbox reads its
            # request into a queue of its own during start-up, and its main
            # loop only looks there when the next event arrives. It runs the
            # start-up command once it is done.
            desktop_wm_ready="test -e $desktop_work/openbox-ready" \
                desktop_window_manager openbox openbox --sm-disable --startup "touch $desktop_work/openbox-ready"
            ;;
        # Plain icewm, without the session's tray and background helpers.
        icewm) desktop_window_manager icewm icewm --replace ;;
        fluxbox)
            # An init file of its own. Without a ~/.fluxbox folder fluxbox
            # makes one and copies Debian's init over the file it is given.
            # The style has no background: Debian's starts fbsetbg, whose
            # xmessage about a missing wallpaper tool would take the focus.
            mkdir -p "$desktop_work/fluxbox" "$HOME/.fluxbox"
            printf '%s\n' 'session.configVersion: 13' 'session.screen0.toolbar.visible: false' \
                'session.styleFile: /usr/share/fluxbox/styles/Emerge' >"$desktop_work/fluxbox/init"
            desktop_window_manager fluxbox fluxbox -no-slit -no-toolbar -rc "$desktop_work/fluxbox/init"
            ;;
        xfwm4)
            desktop_bus
            # xfwm4 gives a new window the focus with the time of the last
            # event it saw. Right after its start that is its own first
            # _NET_ACTIVE_WINDOW, and the server drops the request when the
            # focus change xfwm4 made next fell on a later millisecond: the
            # window is framed but never focused. On a desktop in use later
            # events come in between; here a change of a root property of
            # the test's own stands in for them, once xfwm4 is done.
            desktop_wm_ready="desktop_wm_running _NET_ACTIVE_WINDOW" \
                desktop_window_manager xfwm4 xfwm4 --compositor=off --sm-client-disable
            xprop -root -f _MIVOSK_TEST 32c -set _MIVOSK_TEST 1
            ;;
        metacity)
            desktop_bus
            desktop_window_manager metacity metacity --sm-disable --compositor=none
            ;;
        # The packaged rc.lua, which gives every window a title bar.
        awesome) desktop_window_manager awesome awesome --no-argb ;;
        kwin)
            desktop_bus
            # KDE_DEBUG: no crash handler, which would restart kwin on the
            # next test's display once this Xvfb is gone.
            desktop_window_manager kwin env QT_QPA_PLATFORM=xcb KDE_DEBUG=1 kwin_x11 --replace
            ;;
        i3)
            # Without a configuration i3 starts its configuration wizard.
            mkdir -p "$desktop_work/i3"
            printf '%s\n' '# i3 config file (v4)' 'font pango:monospace 8' >"$desktop_work/i3/config"
            desktop_window_manager i3 i3 -c "$desktop_work/i3/config"
            ;;
        atspi) desktop_bus ;;
        orca)
            # Speech goes to the debug log only, which is read while Orca runs,
            # so Orca writes it line by line. No speech server is started: it
            # would outlive the test.
            mkdir -p "$XDG_DATA_HOME/orca"
            cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY
            SPEECHD_CMD=/bin/false desktop_spawn orca orca --debug-file="$desktop_work/orca-debug.log"
            desktop_wait_for 30 grep -qs "SPEECH OUTPUT: 'Screen reader on.'" "$desktop_work/orca-debug.log" ||
                desktop_fail "Orca did not start: $(cat "$desktop_work/orca.log")"
            ;;
        weston)
            desktop_spawn weston weston --backend=headless-backend.so --use-pixman --socket=mivosk-test \
                --idle-time=0 --no-config --debug
            desktop_wait_for 10 test -S "$XDG_RUNTIME_DIR/mivosk-test" || desktop_fail "weston did not start"
            ;;
        *) desktop_fail "unknown desktop part $part" ;;
        esac
    done
}

# A session bus, once; the AT-SPI bus launcher and some window managers are
# activated from it.
desktop_bus() {
    [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || return 0
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
    desktop_spawn dbus dbus-daemon --session --nofork --address="$DBUS_SESSION_BUS_ADDRESS"
    desktop_wait_for 10 test -S "$XDG_RUNTIME_DIR/bus" || desktop_fail "dbus-daemon did not start"
}

# desktop_window_manager NAME COMMAND...: starts it and waits until it runs:
# until the command in $desktop_wm_ready succeeds, by default until the root
# carries the _NET_SUPPORTING_WM_CHECK that every one of them sets.
# Once seen under load: a window manager not up after ten seconds, or gone at
# once. It gets a second start before the test gives up, with its log.
desktop_window_manager() {
    local name=$1 attempt
    shift
    command -v "$1" >/dev/null || desktop_fail "$name is not installed"
    for attempt in 1 2; do
        desktop_spawn "$name" "$@"
        desktop_wait_for 15 ${desktop_wm_ready:-desktop_wm_running} && return 0
        echo "desktop: $name is not up after 15 s: $(tail -n 5 "$desktop_work/$name.log")" >&2
        kill -KILL -- "-$spawned" 2>/dev/null || true
    done
    desktop_fail "$name did not start"
}

desktop_wm_running() { xprop -root "${1:-_NET_SUPPORTING_WM_CHECK}" 2>/dev/null | grep 'window id' >/dev/null; }

# The id of the visible window titled exactly TITLE: its client window.
# Under a window manager that is the one it marks with WM_STATE once it has
# taken it in; frame windows may carry the title too.
desktop_window() {
    local windows window
    windows=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$")
    [ -n "$windows" ] || desktop_fail "no window titled $1; the windows are:
$(xwininfo -root -tree 2>&1 | grep -v '(has no name)' | head -n 40)
$(for log in "$desktop_work"/*.log; do echo "== ${log##*/}"; tail -n 20 "$log"; done)"
    if ! desktop_wm_running; then
        head -n1 <<<"$windows"
        return
    fi
    for _ in $(seq 100); do
        for window in $(xdotool search --onlyvisible --name "^$1\$"); do
            if xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state'; then
                echo "$window"
                return
            fi
        done
        sleep 0.1
    done
    desktop_fail "no window titled $1 was taken in by the window manager"
}

# desktop_box TITLE WINDOW: the visible window titled TITLE that is a box of
# WINDOW's (WM_TRANSIENT_FOR, which only client windows carry).
desktop_box() {
    local candidate
    for _ in $(seq 100); do
        for candidate in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            if [ "$candidate" != "$2" ] && xprop -id "$candidate" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; then
                echo "$candidate"
                return
            fi
        done
        sleep 0.1
    done
    desktop_fail "no box titled $1 came up over window $2"
}

# desktop_outer WINDOW: "x y width height" of the window with its frame: the
# frame's extents where the window manager gives them (_NET_FRAME_EXTENTS),
# else the frame window that holds it (i3), else the window itself.
desktop_outer() {
    local window=$1 extents
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    if [ -n "$extents" ]; then
        local left right top bottom
        read -r left right top bottom <<<"$extents"
        echo "$(($(desktop_geometry 'Absolute upper-left X' -id "$window") - left))" \
            "$(($(desktop_geometry 'Absolute upper-left Y' -id "$window") - top))" \
            "$(($(desktop_geometry Width -id "$window") + left + right))" \
            "$(($(desktop_geometry Height -id "$window") + top + bottom))"
        return
    fi
    local root top_level=$window parent
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    while parent=$(xwininfo -tree -id "$top_level" | awk '/Parent window id:/ { print $4 }') && [ "$parent" != "$root" ] && [ -n "$parent" ]; do
        top_level=$parent
    done
    local border
    border=$(desktop_geometry 'Border width' -id "$top_level")
    echo "$(desktop_geometry 'Absolute upper-left X' -id "$top_level")" \
        "$(desktop_geometry 'Absolute upper-left Y' -id "$top_level")" \
        "$(($(desktop_geometry Width -id "$top_level") + 2 * border))" \
        "$(($(desktop_geometry Height -id "$top_level") + 2 * border))"
}

desktop_keys() { xdotool key --clearmodifiers --delay 60 "$@"; }

# desktop_mivosk_shown: the program's window is on the screen.
desktop_mivosk_shown() { xdotool search --onlyvisible --name '^Mivosk$' >/dev/null 2>&1; }

# desktop_exit_mivosk NAME PID: clicks Exit in the program's window; the
# program, started as PID, must end with status 0.
desktop_exit_mivosk() {
    desktop_click_exit "$(desktop_window Mivosk)"
    local status=0
    wait "$2" || status=$?
    [ "$status" -eq 0 ] || desktop_fail "$1: exit status $status after Exit"
}

# desktop_geometry KEY XWININFO_ARGUMENTS...: the value xwininfo gives for
# KEY, such as Width or 'Absolute upper-left X'.
desktop_geometry() {
    local key=$1
    shift
    xwininfo "$@" | awk -v key="$key" '$0 ~ key { print $NF }'
}

# Clicks the main window's Exit button, whose centre is at (294, 188) in
# design pixels, scaled with the window.
desktop_click_exit() {
    local width height
    width=$(desktop_geometry Width -id "$1")
    height=$(desktop_geometry Height -id "$1")
    xdotool mousemove --window "$1" $((294 * width / 395)) $((188 * height / 340)) click 1
}
