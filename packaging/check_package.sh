#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Builds the source package and both suites' binary packages with
# tools/package and judges them with Debian's own tools. First the README's
# install command runs as typed in a clean Debian 12 chroot, on the file it
# names, which must be the one tools/package made. Then, for each suite:
# lintian --pedantic on the .changes shows no tag; blhc finds every compile
# and link line of the build log hardened; the package holds the
# dependencies it should, and the files that cmake --install put out in the
# build besides the copyright file and changelog; piuparts installs, removes
# and purges it in a clean chroot of its suite and leaves nothing behind (on
# Debian 12 also after an upgrade from the CPack-made 1.1.0 package);
# autopkgtest runs the DEP-8 tests against it. Last, reprotest builds the
# source package twice under varied conditions and the two builds must be
# identical. The chroots come from tools/chroot.
# Usage: packaging/check_package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# Where tools/package writes by default.
out=$PWD/build/package
mirror=http://deb.debian.org/debian
cache=${XDG_CACHE_HOME:-$HOME/.cache}/mivosk
work=$(mktemp -d)
trap 'umount "$work/reprotest-root/proc" 2>/dev/null || true; rm -rf --one-file-system "$work"' EXIT

fail() {
    echo "package: $*" >&2
    exit 1
}
# stage NAME COMMAND...: runs a check, timed, and stops at the first failure.
stage() {
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@" || fail "$name failed"
    echo "-- $name: $((SECONDS - start)) s"
}

stage "tools/package" tools/package
version=$(dpkg-parsechangelog -SVersion)
arch=$(dpkg --print-architecture)

# base SUITE: a minimal chroot of SUITE, for piuparts, autopkgtest and the
# README's install command.
base() {
    tools/chroot --quiet --mode=unshare --variant=minbase "base-$1.tar.gz" "$1" "$mirror"
}

# in_base ROOT COMMAND: runs COMMAND in the unpacked chroot ROOT, with a PID
# namespace and /proc of its own, so that nothing outlives it.
in_base() {
    unshare --pid --fork --mount-proc="$1/proc" chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        DEBIAN_FRONTEND=noninteractive sh -ec "$2"
}

# The install command of the README, run as typed (as root, so without
# sudo) in the base chroot from a copy of the file it names at the same
# path, and the installed program asked for its version.
readme_install() {
    local command deb made=$out/bookworm/mivosk_${version}_$arch.deb root=$work/readme-root
    command=$(sed -n 's/^ *sudo \(apt install .*\)$/\1/p' README.md)
    [ "$(grep -c . <<<"$command")" -eq 1 ] || { echo "README.md has no one 'sudo apt install' line: $command"; return 1; }
    # Elsewhere the same command makes that architecture's package.
    command=${command/_amd64.deb/_$arch.deb}
    deb=${command#apt install }
    [ "$(realpath -m "$deb")" = "$(realpath "$made")" ] || { echo "README.md installs $deb, tools/package made $made"; return 1; }
    mkdir -p "$root/src/$(dirname "$deb")"
    tar -x -C "$root" -f "$(base bookworm)"
    cp "$deb" "$root/src/$deb"
    echo 'APT::Get::Assume-Yes "true";' >"$root/etc/apt/apt.conf.d/90assume-yes"
    in_base "$root" "cd /src && apt-get update -q && $command" >"$work/readme.log" 2>&1 || { tail -n 30 "$work/readme.log"; return 1; }
    echo "$command: $(grep -c '^Setting up ' "$work/readme.log") packages set up"
    local shown
    shown=$(in_base "$root" "mivosk --version")
    [ "$(head -n1 <<<"$shown")" = "mivosk $version" ] || { echo "mivosk --version: $shown"; return 1; }
    head -n1 <<<"$shown"
}
stage "README install" readme_install

# The 1.1.0 package as CPack made it, from the last commit that did; built
# once per machine, for the upgrade test.
old_commit=c7d80b6d21c885fc1d3c0773a9e739cccd1cbf95
old_deb() {
    local deb=$cache/mivosk_1.1.0_${arch}_cpack-${old_commit:0:12}.deb tree
    if [ ! -s "$deb" ]; then
        tree=$work/old
        mkdir "$tree"
        git archive "$old_commit" | tar -x -C "$tree"
        "$tree/tools/package" "$tree/out" >"$work/old.log" 2>&1 || { cat "$work/old.log" >&2; return 1; }
        cp "$tree/out/mivosk_1.1.0_$arch.deb" "$deb"
    fi
    echo "$deb"
}

lintian_clean() {
    # Every tag fails, information and pedantic ones included; a tag that is
    # to stay needs an override with its reason.
    local tags
    tags=$(lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$1") || { echo "$tags"; return 1; }
    [ -z "$tags" ] || { echo "$tags"; return 1; }
    echo "lintian: no tags on $(basename "$1")"
}

contents() {
    local deb=$1 log=$2 depends names expected
    depends=$(dpkg-deb -f "$deb" Depends)
    names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
    for package in 'libqt6core6(t64)?' 'libqt6gui6(t64)?' 'libqt6widgets6(t64)?' libc6 'libstdc\+\+6' libxcb1 fonts-arphic-ukai fonts-wqy-zenhei; do
        grep -qxE "$package" <<<"$names" || { echo "Depends lacks $package: $depends"; return 1; }
    done
    # What cmake --install put out in the build (its lines in the log), the
    # manual page compressed, and debhelper's copyright file and changelog.
    expected=$(sed -n 's|^-- Installing: /<<PKGBUILDDIR>>/debian/tmp/|./|; T; s|^\./usr/share/man/.*|&.gz|; p' "$log"
               printf '%s\n' ./usr/share/doc/mivosk/changelog.gz ./usr/share/doc/mivosk/copyright)
    diff <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort) <(sort <<<"$expected") ||
        { echo "the package's files differ from the expected ones (<: package, >: expected)"; return 1; }
    dpkg-deb -x "$deb" "$work/root"
    hardening-check --nocfprotection "$work/root/usr/bin/mivosk"
    rm -rf "$work/root"
    echo "Depends: $depends"
}

for suite in bookworm trixie; do
    dir=$out/$suite
    deb=$dir/mivosk_${version}_$arch.deb
    stage "lintian $suite" lintian_clean "$dir/mivosk_${version}_$arch.changes"
    stage "blhc $suite" blhc --all --debian "$dir/mivosk_${version}_$arch.build"
    stage "contents $suite" contents "$deb" "$dir/mivosk_${version}_$arch.build"
    base_tarball=$(base "$suite")
    # On Debian 12, the old package comes from a local repository, so that
    # piuparts tests the upgrade from it as from an archive's version.
    repo=()
    if [ "$suite" = bookworm ]; then
        mkdir "$work/repo"
        cp "$(old_deb)" "$work/repo/"
        (cd "$work/repo" && dpkg-scanpackages . >Packages 2>/dev/null)
        repo=(--bindmount="$work/repo" --extra-repo="deb [trusted=yes] file://$work/repo ./")
    fi
    # Debian 13's debconf leaves its folder /var/cache/debconf/tmp.ci behind
    # once a maintainer script has used it (fontconfig-config's, here), which
    # Debian 12's piuparts does not know yet.
    stage "piuparts $suite" piuparts --basetgz="$base_tarball" --distribution="$suite" --mirror="$mirror main" \
        --warn-on-debsums-errors --ignore=/var/cache/debconf/tmp.ci/ "${repo[@]}" "$deb"
    stage "autopkgtest $suite" autopkgtest --quiet --apt-upgrade --no-built-binaries --output-dir="$work/autopkgtest-$suite" \
        "$dir/mivosk_$version.dsc" "$dir"/*.deb -- unshare --release "$suite" --tarball "$base_tarball"
done

# Debian 12's build chroot, the one its build log names, unpacked, is the
# testbed of the two builds (reprotest's chroot backend). Its own preset
# would make /dev/fuse for disorderfs, which this machine does not allow, so
# the testbed gets only the tools of the variations that run; the core tests
# ran in sbuild.
reprotest_run() {
    local root=$work/reprotest-root tarball
    tarball=$(sed -n 's/^Unpacking \(.*\.tar\.zst\) to .*/\1/p' "$out/bookworm/mivosk_${version}_$arch.build")
    [ -f "$tarball" ] || { echo "no build chroot named in the Debian 12 build log"; return 1; }
    mkdir "$root"
    tar -x -C "$root" -f "$tarball"
    mount -t proc proc "$root/proc"
    local status=0
    reprotest --store-dir="$work/reprotest" --min-cpus=1 \
        --testbed-init 'apt-get update -q && apt-get install -y -q --no-install-recommends fakeroot faketime locales-all sudo' \
        --auto-preset-expr '_.re_replace.build_command("dpkg-buildpackage", "DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage")' \
        --variations=+all,-fileordering,-domain_host,-kernel,-user_group,-num_cpus \
        "$out/mivosk_$version.dsc" -- chroot "$root" >"$work/reprotest.log" 2>&1 || status=$?
    umount "$root/proc"
    [ "$status" -eq 0 ] || { tail -n 60 "$work/reprotest.log"; return 1; }
    grep -E '^(Reproduction successful|No differences in|[0-9a-f]{64} )' "$work/reprotest.log"
}
stage "reprotest" reprotest_run
