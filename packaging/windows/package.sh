#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Makes the two Windows packages from a staged folder (stage.sh):
#   package.sh STAGE_DIR OUTPUT_DIR VERSION ICON RUNNING_MUTEX
# OUTPUT_DIR/mivosk-VERSION-win64.zip, the portable folder zipped, and
# OUTPUT_DIR/mivosk-VERSION-win64-setup.exe, the NSIS installer, whose file
# lists are written here from the staged folder. RUNNING_MUTEX is the name
# of the mutex a running Mivosk holds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stage=$(cd "$1" && pwd)
out=$2
version=$3
icon=$4
running_mutex=$5
name=mivosk-$version-win64
mkdir -p "$out"
out=$(cd "$out" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The zip holds one folder, so unpacking it anywhere leaves one folder.
ln -s "$stage" "$work/$name"
rm -f "$out/$name.zip"
(cd "$work" && zip -q -r -X "$out/$name.zip" "$name/")

# Files in install order, folders first, each through mivosk.nsi's
# installFile, which stops the installation on a file it cannot write;
# removal in reverse through removeFile, each folder removed once empty.
windows_path() { printf '%s' "${1//\//\\}"; }
{
    while IFS= read -r dir; do
        printf 'SetOutPath "$INSTDIR%s"\n' "$(windows_path "${dir#.}")"
        while IFS= read -r file; do
            printf '!insertmacro installFile "%s" "%s"\n' "$stage/${file#./}" "$(windows_path "${file#./}")"
        done < <(cd "$stage" && find "$dir" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort)
    done < <(cd "$stage" && find . -type d | LC_ALL=C sort)
    printf 'SetOutPath "$INSTDIR"\n'
} >"$work/files.nsh"
{
    (cd "$stage" && find . -type f | LC_ALL=C sort) | while IFS= read -r file; do
        printf '!insertmacro removeFile "%s"\n' "$(windows_path "${file#./}")"
    done
    (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while IFS= read -r dir; do
        printf 'RMDir "$INSTDIR\\%s"\n' "$(windows_path "${dir#./}")"
    done
} >"$work/unfiles.nsh"

# The licence page: what is published beside the download and what needs
# no source, then the GPL. UTF-8 with a byte-order mark, which NSIS reads.
{
    printf '\357\273\277'
    sed 's/$/\r/' <<NOTE
Mivosk $version is free software under the GNU General Public License,
version 3 or later, below. The source of everything this installer holds
(Mivosk's own, and that of the Qt DLLs, of libcsv and of the fonts it
brings) is published with every download of it, beside it, as
$name-source.zip.
The GCC runtime DLLs (libgcc_s_seh-1.dll, libstdc++-6.dll) need no source
beside them under the GCC Runtime Library Exception, nor does
libwinpthread-1.dll under its MIT and BSD licences. README.txt, installed
with Mivosk, says more.

Mivosk $version 是自由软件,按下文的 GNU 通用公共许可证第 3 版或更高版本发布。
本安装程序所含各部分的源代码随每次下载一同发布,即同处的 $name-source.zip。

NOTE
    sed 's/\r*$/\r/' "$stage/LICENSE.txt"
} >"$work/licence-page.txt"

size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -NOCD -DVERSION="$version" -DSTAGE="$stage" -DINCLUDES="$work" -DLICENCE_PAGE="$work/licence-page.txt" \
    -DOUTFILE="$out/$name-setup.exe" \
    -DICON="$icon" -DSIZE_KB="$size_kb" -DRUNNING_MUTEX="$running_mutex" "$here/mivosk.nsi"
ls -l "$out/$name.zip" "$out/$name-setup.exe"
