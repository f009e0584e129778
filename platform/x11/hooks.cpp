// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The one hook a Unix desktop needs: the accessibility bus's connection is
// set up so that it keeps reading. libdbus stops reading a connection
// while the messages it has received and not yet freed pass 63 MiB, and
// reads on once they are freed, through the connection's watch functions.
// Qt's (qDBusToggleWatch, src/dbus/qdbusintegrator.cpp, line 240 in Qt 6.4)
// then turn the socket notifier of Qt's D-Bus thread on from the thread that
// freed the message, the GUI thread for an accessibility call, which
// QSocketNotifier refuses ("cannot be enabled or disabled from another
// thread"): after one message of 64 MiB or more the program never reads the
// bus again, and screen readers hear nothing more of it. With no such limit
// reading never stops; the bus itself takes no message over its own limit
// (1 GB for the accessibility bus). The locale is fixed for the process, and
// the faces come from the system's packages.
#include "platform.h"

#include <QAccessible>
#include <QDBusConnection>

#include <dbus/dbus.h>

#include <climits>

namespace mivosk::platform {

namespace {

// Qt's accessibility bridge names its connection to the accessibility bus
// "a11y" (src/gui/accessible/linux/dbusconnection.cpp) and makes it before
// it tells that accessibility is on.
class KeepReadingAccessibilityBus : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        const QDBusConnection bus(QStringLiteral("a11y"));
        if (auto *connection = static_cast<DBusConnection *>(bus.internalPointer()))
            dbus_connection_set_max_received_size(connection, LONG_MAX);
    }
};

} // namespace

void installApplicationHooks()
{
    static KeepReadingAccessibilityBus observer;
    QAccessible::installActivationObserver(&observer);
    observer.accessibilityActiveChanged(QAccessible::isActive());
}

QString bundledFontFile(const QString &) { return {}; }

// The packages the Debian package depends on for the two faces.
QString missingFacesAdvice() { return QStringLiteral("install fonts-arphic-ukai and fonts-wqy-zenhei"); }

} // namespace mivosk::platform
