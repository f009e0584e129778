#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Makes the source archive published beside the Windows packages:
#   source-archive.sh OUTPUT_ZIP SOURCE_DIR QT_PREFIX LIBCSV_PREFIX FONT_SOURCES_DIR FONTS_DIR VERSION
# It holds Mivosk's Debian source package (tools/source-package), the
# source packages that Qt and libcsv were built from, as their prefixes
# keep them (tools/debian-source), the collections that the bundled faces
# were cut from (FONT_SOURCES_DIR) with the licences in the staged fonts
# folder (FONTS_DIR), a README on rebuilding, and SHA256SUMS. Every file
# kept with a prefix is checked against the SHA256SUMS written when it was
# built, so the archive holds the very files the DLLs were built from.
set -euo pipefail
zip_file=$(realpath -m "$1")
source_dir=$2
qt=$3
csv=$4
font_sources=$5
fonts=$6
version=$7
name=$(basename "$zip_file" .zip)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/$name
mkdir -p "$root/fonts"

"$source_dir/tools/source-package" "$root/mivosk" >/dev/null
for built in "qt6-base:$qt" "libcsv:$csv"; do
    package=${built%%:*}
    prefix=${built#*:}
    (cd "$prefix/source" && sha256sum --quiet -c SHA256SUMS) || {
        echo "source-archive: the source kept in $prefix is not what it was built from" >&2
        exit 1
    }
    mkdir "$root/$package"
    cut -c67- "$prefix/source/SHA256SUMS" | while read -r file; do cp "$prefix/source/$file" "$root/$package/"; done
done
cp "$font_sources"/*.ttc "$fonts"/*-LICENSE.txt "$root/fonts/"

crlf() { sed 's/\r*$/\r/'; }
qt_version=$(cut -d' ' -f2 "$qt/debian-source")
csv_version=$(cut -d' ' -f2 "$csv/debian-source")
face_version() { dpkg-query -W -f='${Version}' "$1"; }
{
    printf '\357\273\277'
    crlf <<NOTE
Mivosk $version for Windows: the corresponding source
Mivosk $version Windows 版的对应源代码

This archive is published with every download of $(sed 's/-source$//' <<<"$name").zip and
$(sed 's/-source$//' <<<"$name")-setup.exe, and holds the source of everything they hold:

mivosk\\     Mivosk's own source, the Debian source package mivosk $version
            (mivosk_$version.dsc and .tar.xz): the program, and the scripts and
            options that built the packages (tools/windows,
            tools/build-windows-qt, tools/build-windows-libcsv,
            packaging/windows/).
qt6-base\\   The source of the Qt DLLs: Debian's source package qt6-base
            $qt_version exactly as it was built, its original tarball and the
            Debian patches applied to it (.debian.tar.xz), as Debian's
            archive signs them.
libcsv\\     The source of libcsv, built into mivosk.exe and mivosk-cli.exe:
            Debian's source package libcsv $csv_version.
fonts\\      The collections that fonts\\ukai.ttf and fonts\\wqy-zenhei.ttf were
            cut from, as the Debian packages fonts-arphic-ukai $(face_version fonts-arphic-ukai)
            and fonts-wqy-zenhei $(face_version fonts-wqy-zenhei) install them, with their
            licences.
SHA256SUMS  The checksum of every file here.

To build the Windows packages again, on Debian 12 (amd64), as root or with
sudo, with this archive unpacked in FOLDER:

    dpkg-source -x FOLDER/mivosk/mivosk_$version.dsc
    cd mivosk-$version
    MIVOSK_DEBIAN_SOURCES=FOLDER tools/windows

tools/windows installs the tools it needs from Debian (the mingw-w64 cross
compilers among them, and the two font packages above), builds Qt and
libcsv from the source packages in this archive instead of fetching them,
and writes the zip, the installer and this archive into build/windows/.
NOTE
} >"$root/README.txt"
(cd "$root" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort | xargs sha256sum -- >SHA256SUMS)

rm -f "$zip_file"
(cd "$work" && zip -q -r -X "$zip_file" "$name/")
ls -l "$zip_file"
