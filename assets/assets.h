// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The window's pictures, compiled into the program as Qt resources: the
// button glyphs with their disabled variants and the application icon as
// PNG files, decoded when asked for, and the help picture as its pixels,
// kept at the sizes the window shows it in with the project's faces and
// otherwise stretched once to the size it is drawn.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace mivosk::assets {

enum class Glyph { Calculate, Exit };

// A button's 18 x 18 glyph, as an enabled (Normal) or a disabled button
// shows it.
QPixmap glyph(Glyph glyph, QIcon::Mode mode);
// The five help lines of 261 x 85 pixels, stretched to SIZE in the window's
// pixels on a screen of DEVICEPIXELRATIO; on screens of higher density made
// from a copy drawn at twice the resolution, so its text stays sharp.
QPixmap helpPicture(QSize size, qreal devicePixelRatio);
// Whether helpPicture has the picture kept at that size, without a stretch.
bool helpPictureKept(QSize size, qreal devicePixelRatio);
// The 32 x 32 picture of the title bar and task bar: the smallest of the
// installed desktop icons, which give the larger sizes to the desktop.
QIcon applicationIcon();

} // namespace mivosk::assets
