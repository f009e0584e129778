#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The packaged mivosk.exe is a Windows GUI program, so no console window
# opens beside it, and mivosk-cli.exe a console program, so that cmd.exe and
# PowerShell wait for it and show what it writes:
#   check_subsystem.sh STAGE_DIR
set -euo pipefail
for row in "mivosk.exe|Windows GUI" "mivosk-cli.exe|Windows CUI"; do
    program=${row%|*}
    subsystem=${row#*|}
    grep -q "Subsystem.*($subsystem)" <<<"$(x86_64-w64-mingw32-objdump -p "$1/$program")" ||
        { echo "$program is not a $subsystem program" >&2; exit 1; }
    echo "$program: $subsystem subsystem"
done
