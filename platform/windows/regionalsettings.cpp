// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Windows announces a change of the user's regional settings with
// WM_SETTINGCHANGE ("intl"); Qt 6 passes that on to no window there, as it
// does on other systems. The filter turns it into a LocaleChange event for
// each top-level window that follows the system locale, so the main window
// reads its decimal separator again.
#include "hooks.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <windows.h>

#include <cwchar>

namespace mivosk::platform {

namespace {

class RegionalSettingsFilter : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const auto *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_SETTINGCHANGE && msg->lParam &&
            std::wcscmp(reinterpret_cast<const wchar_t *>(msg->lParam), L"intl") == 0 && !pending_) {
            // The message comes once for every top-level window of the
            // program, native helper windows included: tell them once.
            pending_ = true;
            QTimer::singleShot(0, qApp, [this] {
                pending_ = false;
                const QWidgetList windows = QApplication::topLevelWidgets();
                for (QWidget *window : windows) {
                    if (!window->testAttribute(Qt::WA_SetLocale)) {
                        QEvent change(QEvent::LocaleChange);
                        QCoreApplication::sendEvent(window, &change);
                    }
                }
            });
        }
        return false;
    }

private:
    bool pending_ = false;
};

} // namespace

void watchRegionalSettings()
{
    static RegionalSettingsFilter filter;
    qApp->installNativeEventFilter(&filter);
}

} // namespace mivosk::platform
