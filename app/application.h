// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The application object. It names the program, maps the window's Chinese
// font names to installed faces, registers how the window presents itself to
// screen readers and installs the platform's hooks. It is also the last line
// of error handling: an exception that escapes an event handler is shown in
// the standard error box and the event loop carries on. An allocation that
// fails ends the program at once with one line and status 1: Qt does not
// come back from one to a sound state, and the error box would need memory.
#pragma once

#include <QApplication>

#include <functional>

class MivoskApplication : public QApplication {
    Q_OBJECT

public:
    MivoskApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs the window's steps; an exception that escapes them is shown in
    // the error box, and the program then ends with status 1, not 0.
    static int runGuarded(const std::function<void()> &steps);

    // Has a failed allocation by operator new, in any thread, end the
    // program where it fails, before the stack is unwound through Qt's
    // code. Call first in main.
    static void endOnFailedAllocation();
};
