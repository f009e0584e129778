#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# An allocation that fails, in the real window and application object on a
# private Xvfb server, ends the program within 10 s with one line and
# status 1: in an event handler, by operator new or by a Qt container, and
# while the window is built. Once it gave an error box over a Qt in an
# unsound state, which crashed later. AddressSanitizer ends the program
# itself where operator new fails, so the sanitizer build leaves that row out;
# for the others it is told to let malloc fail as glibc's does, and the
# warning it then prints is not counted.
# Usage: out_of_memory.sh PATH_TO_OUT_OF_MEMORY_PROBE plain|sanitized
set -euo pipefail
probe=$1
if [ "$2" = sanitized ]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1"
fi
. "$(dirname "$0")/../../testsupport/desktop/desktop.sh"
desktop_start

# name|probe mode
while IFS='|' read -r name mode; do
    if [ "$2" = sanitized ] && [ "$mode" = handler-new ]; then
        echo "out of memory: $name: left out under AddressSanitizer"
        continue
    fi
    status=0
    output=$(timeout 10 "$probe" "$mode" 2>&1) || status=$?
    if [ "$2" = sanitized ]; then
        output=$(grep -v '^==[0-9]*==WARNING: AddressSanitizer failed to allocate' <<<"$output" || true)
    fi
    [ "$status" -eq 1 ] || desktop_fail "$name: exit status $status, expected 1 (124: still running after 10 s); it said: $output"
    [ "$output" = "mivosk: out of memory" ] || desktop_fail "$name: expected the one line 'mivosk: out of memory', got: $output"
    echo "out of memory: $name: $output"
done <<'ROWS'
operator new in an event handler|handler-new
a Qt container in an event handler|handler-qt
a Qt container while the window is built|window-qt
ROWS
