#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The real program's options without a display: --help and --version on
# standard output with status 0, an unknown option as one line and the usage
# on standard error with status 2, and a failed write to standard output
# reported instead of passed off as success.
# Usage: check_command_line.sh PATH_TO_MIVOSK VERSION
set -uo pipefail
mivosk=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Runs the program with no display reachable; sets status, out and err.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$mivosk" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

fail() {
    echo "command line: $*" >&2
    failed=1
}

expect() { # CASE STATUS
    [ "$status" -eq "$2" ] || fail "$1: exit status $status, expected $2; stderr: $err"
}

for option in --help -h; do
    run "$option"
    expect "$option" 0
    [ "$(head -n1 <<<"$out")" = "Usage: mivosk [options]" ] || fail "$option: stdout starts '$(head -n1 <<<"$out")'"
    grep -q -- '-v, --version' <<<"$out" || fail "$option: --version is not listed"
    [ -z "$err" ] || fail "$option: stderr is not empty: $err"
done
help=$out

for option in --version -v; do
    run "$option"
    expect "$option" 0
    [ "$(head -n1 <<<"$out")" = "mivosk $version" ] || fail "$option: first line '$(head -n1 <<<"$out")'"
    [ -z "$err" ] || fail "$option: stderr is not empty: $err"
done

run --frobnicate
expect --frobnicate 2
[ -z "$out" ] || fail "--frobnicate: stdout is not empty: $out"
[ "$(head -n1 <<<"$err")" = "mivosk: Unknown option 'frobnicate'." ] || fail "--frobnicate: first line '$(head -n1 <<<"$err")'"
[ "$(tail -n +2 <<<"$err")" = "$help" ] || fail "--frobnicate: the usage does not follow the error"

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$mivosk" --help >/dev/full 2>"$work/err"
status=$?
err=$(cat "$work/err")
expect "--help >/dev/full" 1
[ "$err" = "mivosk: cannot write to standard output" ] || fail "--help >/dev/full: stderr '$err'"

[ "$failed" -eq 0 ] || exit 1
echo "command line: --help, -h, --version, -v exit 0; an unknown option exits 2 with the usage; a full disk exits 1"
