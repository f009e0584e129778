#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The real program started with a standard stream closed, as some launchers
# do through su or sudo, on a private Xvfb server: its window opens within
# 10 s and Exit ends it with status 0. With standard error closed and
# XDG_RUNTIME_DIR unset, Qt's warning about the runtime folder once went
# into the X connection, which had taken its number, and start-up hung.
# Usage: closed_streams.sh PATH_TO_MIVOSK
set -euo pipefail
mivosk=$1
. "$(dirname "$0")/../../testsupport/desktop/desktop.sh"
desktop_start

# name|redirections that close the streams
while IFS='|' read -r name closing; do
    desktop_spawn "$name" bash -c "exec env -u XDG_RUNTIME_DIR \"\$0\" $closing" "$mivosk"
    pid=$spawned
    desktop_wait_for 10 desktop_mivosk_shown || desktop_fail "$name: no window within 10 s"
    desktop_exit_mivosk "$name" "$pid"
    echo "closed streams: $name: the window opened, Exit gave 0"
done <<'ROWS'
standard error closed|2>&-
standard output closed|1>&-
standard input closed|0<&-
all three closed|0<&- 1>&- 2>&-
ROWS
