#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Installs the build into a scratch prefix and checks the desktop files there:
# the desktop entry and the metainfo validate, and every icon is in place at
# its size. Usage: check_installed_files.sh BUILD_DIR APP_ID ICON_SIZE...
set -euo pipefail
build=$1
app_id=$2
shift 2
[ $# -gt 0 ] || { echo "usage: $0 BUILD_DIR APP_ID ICON_SIZE..." >&2; exit 2; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cmake --install "$build" --prefix "$root/usr" >/dev/null

test -x "$root/usr/bin/mivosk"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --pedantic --strict --no-net --explain "$root/usr/share/metainfo/$app_id.metainfo.xml"

for size in "$@"; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    file -b "$icon" | grep -q "PNG image data, $size x $size," ||
        { echo "installed: $icon is not a $size x $size PNG" >&2; exit 1; }
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
echo "installed files validate"
