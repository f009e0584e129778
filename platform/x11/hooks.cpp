// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// A Unix desktop needs no hooks of its own: the locale is fixed for the
// process, and the faces come from the system's packages.
#include "platform.h"

namespace mivosk::platform {

void installApplicationHooks() {}

QString bundledFontFile(const QString &) { return {}; }

// The packages the Debian package depends on for the two faces.
QString missingFacesAdvice() { return QStringLiteral("install fonts-arphic-ukai and fonts-wqy-zenhei"); }

} // namespace mivosk::platform
