// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "placement.h"

#include "platform.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

qreal centredOffset(int area, qreal outer, qreal ratio)
{
    return std::floor(std::max(0.0, (area - outer) / 2) * ratio) / ratio;
}

constexpr int MaximumCorrections = 3;

// By the client area's geometry: the window manager keeps the client where
// it is asked to be (static gravity) and puts the frame round it.
void placeIn(QWidget *window, const QRect &area)
{
    const qreal ratio = window->devicePixelRatioF();
    const QMarginsF frame = mivosk::platform::expectedFrameMargins(window);
    const QSizeF outer = QSizeF(window->size()).grownBy(frame);
    const QPointF client = centredCorner(area, outer, ratio) + QPointF(frame.left(), frame.top());
    window->setGeometry(QRect(client.toPoint(), window->size()));

    auto corrections = std::make_shared<int>(0);
    mivosk::platform::watchFrame(window, [window, area, ratio, corrections](const QRectF &framed) {
        const QPointF offset = centredCorner(area, framed.size(), ratio) - framed.topLeft();
        // Less than half a device pixel is where it belongs.
        if (std::abs(offset.x()) * ratio < 0.5 && std::abs(offset.y()) * ratio < 0.5)
            return;
        if (++*corrections <= MaximumCorrections)
            mivosk::platform::moveBy(window, offset);
    });
}

} // namespace

QPointF centredCorner(const QRect &area, QSizeF outer, qreal ratio)
{
    return QPointF(area.left() + centredOffset(area.width(), outer.width(), ratio),
                   area.top() + centredOffset(area.height(), outer.height(), ratio));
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
