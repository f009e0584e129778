// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The frame as Qt knows it, for both halves: on Windows before the first map,
// on X11 only once a window manager has framed the window.
#pragma once

#include <QMarginsF>
#include <QWidget>

namespace mivosk::platform {

inline QMarginsF qtFrameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

} // namespace mivosk::platform
