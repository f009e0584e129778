// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Where the top-level windows open: the main window centred on the whole
// desktop (every screen together), a message box on the screen of the active
// window. Both are centred by their outer size, frame included, which the
// platform layer foretells before the window is mapped; all of it in logical
// pixels.
#pragma once

#include <QMarginsF>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The client area's top-left corner that centres the outer rectangle of a
// client of `size` with `frame` round it in `area`: (area - outer) / 2 on each
// axis, halves toward zero, never before the area's own corner.
QPoint centredClientPosition(const QRect &area, QSize size, const QMarginsF &frame);

// Call in showEvent, before the window is mapped, once its size is final.
void placeOnDesktop(QWidget *window);
void placeOnActiveScreen(QWidget *box);
