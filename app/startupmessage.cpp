// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "startupmessage.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace mivosk {

namespace {

// Qt's fatal message ends with the plug-ins it found: "Available platform
// plugins are: eglfs, ..., xcb." It leaves the line out when there is none.
QStringList installedPlugins(const QString &qtMessage)
{
    static const QRegularExpression list(QStringLiteral("Available platform plugins are: ([^\\n]*)\\."));
    const QRegularExpressionMatch match = list.match(qtMessage);
    return match.hasMatch() ? match.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts) : QStringList();
}

bool opensDisplays(const QString &plugin)
{
    return plugin.isEmpty() || plugin == QLatin1String("xcb") || plugin.startsWith(QLatin1String("wayland"));
}

} // namespace

std::string cannotOpenWindowMessage(const platform::DisplayRequest &request, const QString &tried,
                                    const QString &qtMessage, const std::string &displayVariables)
{
    const std::string start = "mivosk: cannot open a window: ";
    const std::string noDisplay = start + "no usable display (" + displayVariables + ")";
    if (qtMessage.isEmpty())
        return noDisplay;

    const QStringList installed = installedPlugins(qtMessage);
    QStringList names = tried.split(u';', Qt::SkipEmptyParts);
    const bool named = !names.isEmpty();
    names.removeIf([&installed](const QString &name) { return !installed.contains(name); });
    if (named && names.isEmpty())
        return start + "there is no Qt platform plug-in \"" + tried.toStdString() + "\" (" +
               (installed.isEmpty() ? std::string("none is installed")
                                    : "installed: " + installed.join(QStringLiteral(", ")).toStdString()) +
               ")";

    // Of the named plug-ins, those installed were tried and failed.
    if (!std::all_of(names.cbegin(), names.cend(), opensDisplays))
        return start + "the Qt platform plug-in \"" + tried.toStdString() + "\" could not be started";
    if (!request.display.isEmpty())
        return start + "cannot connect to the X display \"" + request.display.toStdString() + "\" given by -display";
    return noDisplay;
}

} // namespace mivosk
