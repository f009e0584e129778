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

size_kb=$(du -sk "$stage" | cut -f1)
makensis -V2 -NOCD -DVERSION="$version" -DSTAGE="$stage" -DINCLUDES="$work" -DOUTFILE="$out/$name-setup.exe" \
    -DICON="$icon" -DSIZE_KB="$size_kb" -DRUNNING_MUTEX="$running_mutex" "$here/mivosk.nsi"
ls -l "$out/$name.zip" "$out/$name-setup.exe"
