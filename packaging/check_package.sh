#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Builds the Debian package with tools/package and checks it as a Debian
# packager would: lintian shows no tag at all, hardening-check passes, every
# time stamp is the last commit's, the changelog and the metainfo name the
# package's version, the packaged program's options work without a display
# and it computes a channel on Xvfb (the hardened build is the one shipped),
# and a second build of the same sources in another folder, time zone and
# umask gives the same package byte for byte.
# Usage: packaging/check_package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "package: $*" >&2
    exit 1
}

epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
tools/package build/package
deb=$(ls build/package/mivosk_*.deb)
version=$(dpkg-deb -f "$deb" Version)
dpkg -x "$deb" "$work/root"
bin=$work/root/usr/bin/mivosk

echo "== lintian --pedantic --display-info $(basename "$deb")"
# Every tag fails, information and pedantic ones included; a tag that is
# to stay needs an override with its reason.
tags=$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb") ||
    fail "lintian failed: $tags"
[ -z "$tags" ] || fail "lintian reports:"$'\n'"$tags"
echo "lintian: no tags"

echo "== hardening-check"
# Control-flow protection is compiled into every object of the program, but
# the executable cannot carry the IBT and SHSTK marks: Debian 12's C start
# files (Scrt1.o, crti.o, crtn.o from libc6-dev) have neither, and forcing
# the marks with -z ibt would misstate their _init and _fini. So the objects
# are checked instead of the executable.
hardening-check --nocfprotection "$bin"
unmarked=$(find build/deb -name '*.o' -print0 |
    xargs -0 -n1 sh -c 'readelf -n "$0" | grep -q "x86 feature: IBT, SHSTK" || echo "$0"')
[ -z "$unmarked" ] || fail "objects without control-flow protection:"$'\n'"$unmarked"
echo "control-flow protection (IBT, SHSTK) in all $(find build/deb -name '*.o' | wc -l) objects"

echo "== time stamps and versions"
stamp=$(TZ=UTC date -d "@$epoch" '+%F %T')
stamps=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -t -v --full-time | awk '{ print $4 " " $5 }' | sort -u)
[ "$stamps" = "$stamp" ] || fail "file times are not all $stamp:"$'\n'"$stamps"
changelog=$(zcat "$work/root/usr/share/doc/mivosk/changelog.gz" | dpkg-parsechangelog -l - -SVersion)
[ "$changelog" = "$version" ] || fail "the changelog's last entry is $changelog, the package is $version"
release=$(grep -o -m1 '<release version="[^"]*"' "$work"/root/usr/share/metainfo/*.metainfo.xml | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metainfo's newest release is $release, the package is $version"
echo "every file dated $stamp UTC; package, changelog and metainfo at $version"

echo "== the packaged program: command line, and one calculation on Xvfb"
app/tests/check_command_line.sh "$bin" "$version"
testsupport/desktop/e2e.sh "$bin"

echo "== second build: another folder, time zone and umask"
# The sources as they stand, uncommitted changes and new files included.
mkdir "$work/copy"
git ls-files -z --cached --others --exclude-standard |
    tar -c --null -T - --ignore-failed-read 2>/dev/null | tar -x -C "$work/copy"
(cd "$work/copy" && umask 077 && SOURCE_DATE_EPOCH=$epoch TZ=Asia/Shanghai tools/package "$work/second") >"$work/second.log" 2>&1 ||
    { cat "$work/second.log" >&2; fail "the second build failed"; }
second=$work/second/$(basename "$deb")
if ! cmp "$deb" "$second"; then
    diff <(dpkg-deb -I "$deb"; dpkg-deb -c "$deb") <(dpkg-deb -I "$second"; dpkg-deb -c "$second") >&2 || true
    fail "two builds of the same sources differ"
fi
echo "reproducible: both builds are $(sha256sum <"$deb" | cut -d' ' -f1)"

echo "== sizes"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; installed: $(du -sb "$work/root" | cut -f1) bytes in $(find "$work/root" -type f | wc -l) files (Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB)"
