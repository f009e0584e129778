// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "application.h"

#include "accessibility.h"
#include "assets.h"
#include "fonts.h"
#include "messages.h"
#include "platform.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {

// Builds the application object and catches what escapes from code run under Qt. notify and
// runGuarded follow one scheme: std::bad_alloc goes to endOutOfMemory, which does not return, and
// anything else goes to showEscaped. endOnFailedAllocation makes endOutOfMemory the new-handler
// too, so both routes end the same way.
[[noreturn]] void endOutOfMemory()
{
    // Standard error is unbuffered: writing to it allocates nothing.
    std::fputs("mivosk: out of memory\n", stderr);
    // _Exit runs no destructors or atexit handlers, which might allocate again.
    std::_Exit(1);
}

void showEscaped(std::exception_ptr escaped)
{
    try {
        std::rethrow_exception(escaped);
    } catch (const std::exception &error) {
        showErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorBox(QString());
    }
}

} // namespace

MivoskApplication::MivoskApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("mivosk"));
    setApplicationDisplayName(QStringLiteral("Mivosk"));
    // Lets the desktop match the window to its entry and icon.
    setDesktopFileName(QStringLiteral(MIVOSK_APP_ID));
    setWindowIcon(mivosk::assets::applicationIcon());
    installFontSubstitutes();
    installAccessibleRoles();
    mivosk::platform::installApplicationHooks();
}

bool MivoskApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        // Qt's containers throw std::bad_alloc themselves, without operator new, so the
        // new-handler alone does not cover this case.
        endOutOfMemory();
    } catch (...) {
        showEscaped(std::current_exception());
    }
    // Reached only after a caught exception: the event is reported as not handled.
    return false;
}

int MivoskApplication::runGuarded(const std::function<void()> &steps)
{
    try {
        steps();
    } catch (const std::bad_alloc &) {
        endOutOfMemory();
    } catch (...) {
        showEscaped(std::current_exception());
        return 1;
    }
    return 0;
}

void MivoskApplication::endOnFailedAllocation() { std::set_new_handler(endOutOfMemory); }
