#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The packaged mivosk.exe is a Windows GUI program, so no console window
# opens beside it:   check_subsystem.sh MIVOSK_EXE
set -euo pipefail
headers=$(x86_64-w64-mingw32-objdump -p "$1")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || { echo "$1 is not a Windows GUI program" >&2; exit 1; }
echo "mivosk.exe: Windows GUI subsystem"
