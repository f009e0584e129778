// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Settings and limits under which the window could not work, refused at
// start-up with one line instead of a hang, a crash or a window that no one
// can use. Before the application object exists: QT_SCALE_FACTOR must be a
// finite positive number, and an address-space limit (ulimit -v) must leave
// what start-up needs. Once the window is built, before it is shown: the
// scale factor must draw it no smaller than its normal size (at 1 in all)
// and fit it on its screen. Each check returns the line to print, or an empty text.
#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <string>

namespace mivosk {

// What start-up needs with one allocation pool, with room to spare: it took
// at most 137 MiB of address space with the window at scale 1, 177 MiB at
// scale 3. Below that, fontconfig crashed, faces or the picture went
// missing, or a thread that D-Bus waits for never started.
inline constexpr std::uint64_t startupAddressSpace = std::uint64_t{192} << 20;

// `value` is QT_SCALE_FACTOR's; an empty one, which Qt ignores, passes.
std::string scaleFactorRefusal(const QString &value);

// For a QT_SCALE_FACTOR that is set: the window's size and the screen's, in
// logical pixels, and the screen's device pixels per logical pixel, which
// the factor is part of.
std::string scaleFitRefusal(const QString &value, QSize window, QSize screen, qreal ratio);

// `limit` in bytes, 0 where there is none.
std::string addressSpaceRefusal(std::uint64_t limit);

} // namespace mivosk
