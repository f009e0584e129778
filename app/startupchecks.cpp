// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "startupchecks.h"

#include <cmath>

namespace mivosk {

namespace {

// The value as it was set, on one line.
std::string shown(const QString &value)
{
    std::string text = value.toStdString();
    for (char &c : text) {
        // The text is UTF-8, where bytes of non-ASCII characters are 0x80 and up. Where char is
        // signed they would be negative without the cast and turn into '?' as well.
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    }
    return "QT_SCALE_FACTOR=" + text;
}

} // namespace

std::string scaleFactorRefusal(const QString &value)
{
    if (value.isEmpty())
        return {};
    // Read as Qt reads it.
    bool ok = false;
    const double factor = value.toDouble(&ok);
    if (ok && std::isfinite(factor) && factor > 0)
        return {};
    return "mivosk: " + shown(value) + " is not a positive number";
}

std::string scaleFitRefusal(const QString &value, QSize window, QSize screen, qreal ratio)
{
    if (ratio < 1)
        return "mivosk: " + shown(value) + " makes the window smaller than its normal size";
    // In logical pixels a larger factor shrinks the screen: 1920 device pixels at ratio 2 are 960,
    // too few for a window 1000 wide. An equal size still fits.
    if (window.width() > screen.width() || window.height() > screen.height())
        return "mivosk: " + shown(value) + " makes the window larger than the screen";
    return {};
}

std::string addressSpaceRefusal(std::uint64_t limit)
{
    if (limit == 0 || limit >= startupAddressSpace)
        return {};
    // Bytes become MiB and KiB, the unit of ulimit -v, rounded down.
    return "mivosk: " + std::to_string(limit >> 20) + " MiB of address space (ulimit -v " +
           std::to_string(limit >> 10) + ") is too little to start; it needs " +
           std::to_string(startupAddressSpace >> 20) + " MiB";
}

} // namespace mivosk
