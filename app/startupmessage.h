// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The one line printed, with exit status 1, when the program cannot open its
// window, in place of Qt's page of plug-in advice. It tells the cases apart
// that a user can act on: a platform plug-in that does not exist, a display
// named with -display that cannot be used, and no usable display at all.
#pragma once

#include "platform.h"

#include <QString>

#include <string>

namespace mivosk {

// `tried` is the plug-in Qt was to load (QT_QPA_PLATFORM, or the -platform
// value; names separated by ';'), empty for Qt's default; `qtMessage` is
// Qt's fatal message, empty when no display answered before Qt was asked;
// `displayVariables` as the platform layer reports them.
std::string cannotOpenWindowMessage(const platform::DisplayRequest &request, const QString &tried,
                                    const QString &qtMessage, const std::string &displayVariables);

} // namespace mivosk
