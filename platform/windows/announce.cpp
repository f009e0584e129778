// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Qt's UI Automation bridge turns a value change that carries a text into
// UiaRaiseNotificationEvent with that text (Windows 10 1709 and later; before
// that a change of the Value property), which screen readers speak wherever
// the focus is. A show event of a notification reaches nobody there.
#include "platform.h"

#include <QAccessible>
#include <QWidget>

namespace mivosk::platform {

void announce(QWidget *notice)
{
    QAccessibleValueChangeEvent changed(notice, notice->accessibleName());
    QAccessible::updateAccessibility(&changed);
}

} // namespace mivosk::platform
