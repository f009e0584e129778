#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The real program's start under an address-space limit (ulimit -v) on a
# private Xvfb server: below what start-up needs it ends within 10 s with
# one line and status 1 (once it crashed in fontconfig, hung waiting for a
# thread that could not start, or drew faces or the help picture wrong);
# above, the window opens within 10 s, looks exactly as without a limit,
# nothing is said, and Exit ends it with status 0.
# AddressSanitizer reserves terabytes of address space for its shadow memory
# and cannot start under any such limit, so the sanitizer build skips this.
# Usage: memory_limits.sh PATH_TO_MIVOSK plain|sanitized
set -euo pipefail
mivosk=$1
if [ "$2" = sanitized ]; then
    echo "memory limits: skipped: AddressSanitizer cannot run under ulimit -v"
    exit 77
fi
. "$(dirname "$0")/../../testsupport/desktop/desktop.sh"
command -v import >/dev/null && command -v compare >/dev/null || desktop_fail "ImageMagick is not installed"
desktop_start

ended() { ! kill -0 "$pid" 2>/dev/null; }

# run NAME LIMIT_IN_MIB|none: starts the program; sets pid and log.
run() {
    local limit=$2
    # Away from the window, whose Exit button the last run's click left hot.
    xdotool mousemove 0 0
    [ "$limit" = none ] && limit=unlimited || limit=$((limit * 1024))
    desktop_spawn "$1" bash -c "ulimit -v $limit && exec \"\$0\"" "$mivosk"
    pid=$spawned
    log=$desktop_work/$1.log
}

# shows NAME: the window opens within 10 s; its picture goes to NAME.png.
shows() {
    desktop_wait_for 10 desktop_mivosk_shown || desktop_fail "$1: no window within 10 s: $(cat "$log")"
    # Drawn in full: two pictures a moment apart are the same.
    local id
    id=$(desktop_window Mivosk)
    import -window "$id" "$desktop_work/$1.png"
    for _ in $(seq 20); do
        sleep 0.2
        import -window "$id" "$desktop_work/$1.again.png"
        [ "$(compare -metric AE "$desktop_work/$1.png" "$desktop_work/$1.again.png" null: 2>&1)" = 0 ] && break
        mv "$desktop_work/$1.again.png" "$desktop_work/$1.png"
    done
    desktop_exit_mivosk "$1" "$pid"
}

run unlimited none
shows unlimited

refusal="MiB of address space (ulimit -v"
# limit in MiB|what happens: refused or works
while IFS='|' read -r limit outcome; do
    name="limit-$limit"
    run "$name" "$limit"
    if [ "$outcome" = refused ]; then
        desktop_wait_for 10 ended || desktop_fail "$name: still running after 10 s"
        status=0
        wait "$pid" || status=$?
        line=$(cat "$log")
        [ "$status" -eq 1 ] || desktop_fail "$name: exit status $status, expected 1; it said: $line"
        [[ $line == "mivosk: $limit $refusal $((limit * 1024))) is too little to start; it needs "*" MiB" ]] &&
            [ "$(wc -l <"$log")" -eq 1 ] || desktop_fail "$name: expected one line of refusal, got: $line"
        echo "memory limits: $limit MiB: $line"
        continue
    fi
    shows "$name"
    [ ! -s "$log" ] || desktop_fail "$name: it said: $(head -n 5 "$log")"
    difference=$(compare -metric AE "$desktop_work/unlimited.png" "$desktop_work/$name.png" null: 2>&1) || true
    [ "$difference" = 0 ] || desktop_fail "$name: the window looks different: $difference pixels"
    echo "memory limits: $limit MiB: the window opened as without a limit, Exit gave 0"
done <<'ROWS'
100|refused
120|refused
180|refused
260|works
400|works
ROWS
