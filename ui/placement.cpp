// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "placement.h"

#include "platform.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

double centredOffset(int area, double outer) { return std::floor(std::max(0.0, (area - outer) / 2)); }

// By the client area's geometry: the window manager keeps the client where
// it is asked to be (static gravity) and puts the frame round it.
void placeIn(QWidget *window, const QRect &area)
{
    const QPoint client = centredClientPosition(area, window->size(), mivosk::platform::expectedFrameMargins(window));
    window->setGeometry(QRect(client, window->size()));
}

} // namespace

QPoint centredClientPosition(const QRect &area, QSize size, const QMarginsF &frame)
{
    const double outerWidth = size.width() + frame.left() + frame.right();
    const double outerHeight = size.height() + frame.top() + frame.bottom();
    return QPoint(area.left() + static_cast<int>(std::lround(centredOffset(area.width(), outerWidth) + frame.left())),
                  area.top() + static_cast<int>(std::lround(centredOffset(area.height(), outerHeight) + frame.top())));
}

void placeOnDesktop(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        placeIn(window, screen->virtualGeometry());
}

void placeOnActiveScreen(QWidget *box)
{
    const QWidget *active = QApplication::activeWindow();
    if (const QScreen *screen = active ? active->screen() : QGuiApplication::primaryScreen())
        placeIn(box, screen->geometry());
}
