#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Writes the licences of the bundled faces and a note on where they come
# from into the fonts folder: font-notes.sh FOLDER
set -euo pipefail
folder=$1
mkdir -p "$folder"

crlf() { sed 's/\r*$/\r/'; }
version() { dpkg-query -W -f='${Version}' "$1"; }

zcat /usr/share/doc/fonts-arphic-ukai/license/english/ARPHICPL.TXT.gz | crlf >"$folder/ukai-LICENSE.txt"
{
    cat /usr/share/doc/fonts-wqy-zenhei/copyright
    printf '\n'
    cat /usr/share/common-licenses/GPL-2
} | crlf >"$folder/wqy-zenhei-LICENSE.txt"

crlf >"$folder/README.txt" <<NOTE
Fonts bundled with Mivosk

Mivosk adds each of these faces only when none of the faces it knows for
that kind is installed: KaiTi, AR PL UKai and others for the Kai face,
SimHei, WenQuanYi Zen Hei and others for the Hei face. Each is a subset made
with fontTools' pyftsubset: only the characters of the texts in the Mivosk
window and printable ASCII are kept; glyphs and metrics are unchanged.

ukai.ttf        AR PL UKai CN, face 0 of ukai.ttc from the Debian package
                fonts-arphic-ukai $(version fonts-arphic-ukai) (source package fonts-arphic-ukai).
                Arphic Public License: ukai-LICENSE.txt.
wqy-zenhei.ttf  WenQuanYi Zen Hei, face 0 of wqy-zenhei.ttc from the Debian
                package fonts-wqy-zenhei $(version fonts-wqy-zenhei) (source package fonts-wqy-zenhei).
                GNU GPL version 2 with a font embedding exception:
                wqy-zenhei-LICENSE.txt.

The complete faces and their sources are in those Debian source packages.
NOTE
