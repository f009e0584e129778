#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The portable zip holds one folder, NAME, with exactly the staged files:
#   check_zip.sh ZIP STAGE_DIR NAME
set -euo pipefail
zip=$1
stage=$2
name=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
top=$(ls -A "$work")
[ "$top" = "$name" ] || { echo "the zip's top level is '$top', expected the one folder $name" >&2; exit 1; }
diff -r "$stage" "$work/$name"
echo "zip holds $name/ with $(find "$stage" -type f | wc -l) files"
