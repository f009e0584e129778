#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# On a system without any font (fontconfig given no font folder), the window
# still opens, and one line on stderr says which fonts to install.
# Usage: no_fonts.sh PATH_TO_MIVOSK
set -euo pipefail
mivosk=$1
. "$(dirname "$0")/../../testsupport/desktop/desktop.sh"

desktop_start
cat >"$desktop_work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$desktop_work/font-cache</cachedir></fontconfig>
CONF
desktop_spawn mivosk env FONTCONFIG_FILE="$desktop_work/fonts.conf" "$mivosk"
desktop_window Mivosk >/dev/null
sleep 0.5
said=$(cat "$desktop_work/mivosk.log")
expected="mivosk: no face for the window's Chinese text is installed (AR PL UKai CN or WenQuanYi Zen Hei); install fonts-arphic-ukai and fonts-wqy-zenhei."
[ "$said" = "$expected" ] || desktop_fail "without fonts it said:
$said"
echo "no_fonts: the window opened, and it said: $said"
