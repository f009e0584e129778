#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Builds the Debian package, unpacks it into a scratch root, checks its
# dependencies against the libraries the unpacked binary links and runs it
# through the end-to-end test.
# Usage: check_deb.sh BUILD_DIR E2E_SCRIPT
set -euo pipefail
build=$1
e2e=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/out/mivosk_*.deb)
dpkg-deb -I "$deb"

dpkg -x "$deb" "$work/root"
program="$work/root/usr/bin/mivosk"

# dependency_of PACKAGE SONAME: the package name that PACKAGE's symbols, or
# else its shlibs, file gives for SONAME.
dependency_of() {
    local name
    name=$(dpkg-query --control-show "$1" symbols 2>/dev/null | awk -v soname="$2" '$1 == soname { print $2; exit }') || true
    [ -n "$name" ] || name=$(dpkg-query --control-show "$1" shlibs 2>/dev/null |
        awk -v name="${2%%.so.*}" -v version="${2##*.so.}" '$1 == name && $2 == version { print $3; exit }') || true
    echo "$name"
}
# Every library the program links must be in Depends under the name that its
# package's own symbols or shlibs file gives (libqt6core6 on Debian 12,
# libqt6core6t64 after Debian 13's 64-bit time move); the faces are named by
# hand.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
wanted=(fonts-arphic-ukai fonts-wqy-zenhei)
for soname in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
    owner=$(dpkg-query -S "*/$multiarch/$soname" | head -n1 | sed 's/: .*//')
    package=$(dependency_of "$owner" "$soname")
    [ -n "$package" ] || { echo "deb: no shlibs of $owner name $soname" >&2; exit 1; }
    wanted+=("$package")
done
for package in "${wanted[@]}"; do
    grep -qxF "$package" <<<"$names" || { echo "deb: Depends lacks $package: $depends" >&2; exit 1; }
done
echo "deb: Depends names ${wanted[*]}"

"$e2e" "$program"
