#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# The check that keeps platform code out of core/ and ui/: each line below,
# alone in a source file, must be refused or accepted as its row says.
# Usage: check_portable.sh CMAKE CHECK_SCRIPT
set -uo pipefail
cmake=$1
check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# verdict|line
cases=$(cat <<'ROWS'
refused|#include <windows.h>
refused|#include <Windows.h>
refused|  #  include <winuser.h>
refused|#include <shellapi.h>
refused|#include <xcb/xcb.h>
refused|#include <X11/Xlib.h>
refused|#include <wayland-client.h>
refused|#include <sys/socket.h>
refused|#include <unistd.h>
refused|#include <dlfcn.h>
refused|#include <qpa/qplatformnativeinterface.h>
refused|#include <QtGui/private/qguiapplication_p.h>
refused|#ifdef Q_OS_WIN
refused|#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
refused|#ifndef _WIN32
refused|#elif defined(__linux__)
refused|#if __APPLE__
refused|    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
accepted|#include "platform.h"
accepted|#include <QWidget>
accepted|#include <cstdint>
accepted|#ifndef MIVOSK_SOFT_EXTENDED
accepted|// Windows and X11 draw the frame; the platform layer tells its size.
accepted|#include "windowframe.h"
ROWS
)
while IFS='|' read -r verdict line; do
    printf '%s\n' "$line" >"$work/source.cpp"
    if "$cmake" "-DSOURCES=$work/source.cpp" -P "$check" >"$work/out" 2>&1; then
        got=accepted
    else
        got=refused
        grep -q 'belongs in platform/' "$work/out" || got="failed otherwise: $(cat "$work/out")"
    fi
    if [ "$got" != "$verdict" ]; then
        echo "portable check: '$line' $got, expected $verdict" >&2
        failed=1
    fi
done <<<"$cases"
[ "$failed" -eq 0 ] || exit 1
echo "portable check: $(wc -l <<<"$cases") lines refused or accepted as expected"
