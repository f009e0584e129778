// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// AT-SPI screen readers (Orca) speak a notification when it starts showing,
// wherever the focus is; Qt passes an ObjectShow on as exactly that, also for
// a widget that is never mapped.
#include "platform.h"

#include <QAccessible>
#include <QWidget>

namespace mivosk::platform {

void announce(QWidget *notice)
{
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace mivosk::platform
