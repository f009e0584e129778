// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The real program's window and application object, with one faulty event
// handler: half a second after start an exception escapes it, so that the
// standard error box comes up on a real display for the desktop tests.

#include "application.h"
#include "Main.h"

#include <QTimer>

#include <stdexcept>

int main(int argc, char **argv)
{
    MivoskApplication app(argc, argv);
    TQuelmForm QuelmForm;
    QuelmForm.show();
    QTimer::singleShot(500, &QuelmForm, [] { throw std::runtime_error("模拟的故障"); });
    return app.exec();
}
