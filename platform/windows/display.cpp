// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Windows has one windowing system, always there, and frames that Qt knows
// before a window is first shown.
#include "platform.h"
#include "qtframe.h"

namespace mivosk::platform {

DisplayChoice chooseDisplay(const DisplayRequest &) { return DisplayChoice::LeftToQt; }

std::string displayVariables() { return {}; }

QMarginsF expectedFrameMargins(QWidget *window) { return qtFrameMargins(window); }

} // namespace mivosk::platform
