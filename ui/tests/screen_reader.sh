#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# What a blind user hears: the real program under openbox with the AT-SPI
# registry and the Orca screen reader, whose speech goes to its debug log.
# Driven with xdotool, it must announce the window and the kind list at
# start, every field under its caption and both buttons while tabbing round,
# the new kind and the renamed fields after a kind change, every result of
# Calculate right after the key that asked for it with the focus left where
# it was, a field's number whole, and the failure box and the error box as
# alerts with their text. The accessibility tree is checked with pyatspi at
# two kinds. Under load Orca can fall behind, so
# a failed run is tried once more, from a new desktop.
# Usage: screen_reader.sh PATH_TO_MIVOSK PATH_TO_ERROR_BOX_PROBE PATH_TO_OTHER_WINDOW
set -euo pipefail
here=$(dirname "$0")

if [ "${1:-}" != --attempt ]; then
    for attempt in 1 2; do
        if "$0" --attempt "$@"; then
            exit 0
        fi
        echo "screen_reader: attempt $attempt failed" >&2
    done
    exit 1
fi
shift
mivosk=$1
probe=$2
other=$3
. "$here/../../testsupport/desktop/desktop.sh"
for tool in orca dbus-daemon openbox; do
    command -v "$tool" >/dev/null || desktop_fail "$tool is not installed"
done

desktop_start openbox atspi orca

# Orca's utterances so far, one a line.
speech() {
    sed -n "s/^.*SPEECH OUTPUT: '\\(.*\\)'\\( voice=[a-z]*\\)\\{0,1\\} \\{0,1\\}[[{].*$/\\1/p" \
        "$desktop_work/orca-debug.log"
}
heard=0
said=""

# hear [--next] TEXT...: waits until Orca has said each TEXT, in this order,
# since the last call (with --next, one right after the other); prints what
# it said meanwhile, which is also left in $said.
hear() {
    local deadline=$((SECONDS + 20)) adjacent=0 spoken found
    if [ "$1" = --next ]; then
        adjacent=1
        shift
    fi
    while :; do
        spoken=$(speech | tail -n +$((heard + 1)))
        found=$(awk -v wanted="$(printf '%s\n' "$@")" -v adjacent=$adjacent '
            BEGIN { n = split(wanted, w, "\n"); i = 1 }
            i > 1 && i <= n && adjacent && $0 != w[i] { i = 1 }
            i <= n && $0 == w[i] { i++; last = NR }
            END { if (i > n) print last }' <<<"$spoken")
        if [ -n "$found" ]; then
            said=$(sed -n "1,${found}p" <<<"$spoken")
            sed 's/^/screen_reader: Orca: /' <<<"$said"
            heard=$((heard + found))
            return 0
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            local order="in this order"
            [ "$adjacent" = 1 ] && order="one right after the other"
            echo "screen_reader: Orca did not say, $order: $*" >&2
            sed 's/^/screen_reader: it said: /' <<<"$spoken" >&2
            exit 1
        fi
        sleep 0.2
    done
}

# settle: waits until Orca has been silent for a second, as a user waits for
# the echo of what they typed; prints what it said.
settle() {
    local count last=-1 still=0
    while [ "$still" -lt 5 ]; do
        count=$(speech | wc -l)
        if [ "$count" = "$last" ]; then still=$((still + 1)); else still=0; fi
        last=$count
        sleep 0.2
    done
    speech | tail -n +$((heard + 1)) | sed 's/^/screen_reader: Orca: /'
    heard=$count
}

# focus_on NAME: the one object with the AT-SPI focus is NAME.
focus_on() {
    local now
    now=$("$here/atspi_tree.py" focus)
    [ "$now" = "$1" ] || desktop_fail "the focus is on '${now//$'\n'/, }', not on $1"
}

# What each Orca says where the two differ (Orca 43 on Debian 12, Orca 48
# on Debian 13, with Qt 6.4 and 6.8 under it).
orca_major=$(orca --version 2>/dev/null | grep -o '[0-9][0-9]*' | head -n1)
if [ "$orca_major" -ge 48 ]; then
    window_with_units=("Mivosk frame 单位:kg,mm.")
    back_in_window="Mivosk"
    kind_list() { echo "类型: $1 combo box $1."; }
    kind_chosen() { kind_list "$1"; }
    button() { echo "$1 button."; }
    key() { echo "$1"; }
    result() { echo "$1"; }
else
    window_with_units=("Mivosk frame." "单位:kg,mm.")
    back_in_window="Mivosk frame."
    kind_list() { echo "类型: combo box."; }
    kind_chosen() { echo "$1"; }
    button() { echo "$1 push button."; }
    key() { echo "$1 "; }
    result() { echo "notification $1."; }
fi
echo "screen_reader: Orca $orca_major"

# Started from another program's window, as from a menu or a terminal:
# Orca 48 leaves out the description of the first window it ever presents.
desktop_spawn other "$other"
desktop_window Other >/dev/null
for _ in $(seq 100); do
    speech | grep -q "other field" && break
    sleep 0.2
done
settle
desktop_spawn mivosk "$mivosk"
echo "screen_reader: at start"
hear "${window_with_units[@]}" "$(kind_list "管  子")"
[ "$orca_major" -ge 48 ] || hear "管  子."
window=$(desktop_window Mivosk)
"$here/atspi_tree.py" pipe

echo "screen_reader: tabbing once round the window at the tube"
for spoken in "重量: text." "比例系数: text." "$(button 计算)" "$(button 退出)" "外径: text." "壁厚: text." \
    "长度: text." "$(kind_list "管  子")"; do
    desktop_keys Tab
    hear "$spoken"
done

echo "screen_reader: choosing the channel"
desktop_keys Down
hear "$(kind_chosen "槽  钢")"
"$here/atspi_tree.py" channel
desktop_keys Tab Tab Tab Tab Tab
hear "规格: text."
xdotool type --delay 60 20a
settle
desktop_keys Tab
hear "长度: text."

echo "screen_reader: Enter in a field: the weight, then the same again"
xdotool type --delay 60 6000
settle
desktop_keys Return
hear --next "$(key return)" "$(result "重量 135.840 kg")"
focus_on 长度
desktop_keys Return
hear --next "$(key return)" "$(result "重量 135.840 kg")"

echo "screen_reader: the weight read whole from its field"
desktop_keys Tab Tab
hear "重量: text." "135.840 selected."

echo "screen_reader: a new factor, and the button pressed with Space"
desktop_keys Tab
hear "比例系数: text." "1.0 selected."
xdotool type --delay 60 2
settle
desktop_keys Return
hear --next "$(key return)" "$(result "重量 271.680 kg")"
desktop_keys Tab
hear "$(button 计算)"
desktop_keys space
hear --next "$(key space)" "$(result "重量 271.680 kg")"
focus_on 计算

echo "screen_reader: a designation that is not in the catalogue"
desktop_keys Tab Tab
hear "规格: text." "20a selected."
xdotool type --delay 60 xx
settle
desktop_keys Return
hear "$(key return)" "$(result 无此规格)"

echo "screen_reader: a length that is not a number: the box and nothing more"
desktop_keys ctrl+a
xdotool type --delay 60 20a
settle
desktop_keys Tab
hear "长度: text." "6000 selected."
xdotool type --delay 60 abc
settle
before=$heard
desktop_keys Return
hear "alert Mivosk." "请检查你输入的数据!!" "$(button OK)"
desktop_keys Return
hear "$back_in_window" "长度: text."
settle
if speech | tail -n +$((before + 1)) | grep -qxF -e "$(result 无此规格)" -e "$(result "重量 271.680 kg")"; then
    desktop_fail "a failure was announced as a result"
fi
desktop_click_exit "$window"

echo "screen_reader: an error that escapes an event handler"
desktop_spawn probe "$probe"
hear "alert Mivosk." "模拟的故障." "$(button OK)"
desktop_keys Return
echo "screen_reader: every announcement heard"
