// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Another program's window, with a field that has the focus: the screen
// reader test starts Mivosk from it, as a user does from a menu or terminal.
#include <QApplication>
#include <QLineEdit>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("Other"));
    field.setAccessibleName(QStringLiteral("other field"));
    field.show();
    return QApplication::exec();
}
