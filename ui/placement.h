// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Where the top-level windows open: the main window centred on the whole
// desktop (every screen together), a message box on the screen of the active
// window, both by their outer size, frame included, in logical pixels. Before
// the map a window is placed with the frame the platform layer foretells;
// where the window manager frames or places it otherwise after the map, it is
// put right at once, with at most three moves within the first second.
#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRect>
#include <QSizeF>

class QWidget;

// The outer rectangle's top-left corner centred in `area`: (area - outer) / 2
// on each axis, halves toward zero at the device pixel (`ratio` device pixels
// to the logical one), never before the area's own corner.
QPointF centredCorner(const QRect &area, QSizeF outer, qreal ratio);

// Call in showEvent, before the window is mapped, once its size is final.
void placeOnDesktop(QWidget *window);
void placeOnActiveScreen(QWidget *box);
