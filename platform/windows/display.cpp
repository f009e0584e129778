// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Windows has one windowing system, always there, and frames that Qt knows
// before a window is first shown, so a window opens where it is placed.
#include "platform.h"
#include "qtframe.h"

namespace mivosk::platform {

DisplayChoice chooseDisplay(const DisplayRequest &) { return DisplayChoice::LeftToQt; }

std::string displayVariables() { return {}; }

QMarginsF expectedFrameMargins(QWidget *window) { return qtFrameMargins(window); }

void watchFrame(QWidget *, std::function<void(const QRectF &)>) {}

void moveBy(QWidget *window, QPointF offset) { window->move(window->pos() + offset.toPoint()); }

// A fixed-size window has a fixed border there, and nothing resizes it.
void holdFixedSize(QWidget *) {}

} // namespace mivosk::platform
