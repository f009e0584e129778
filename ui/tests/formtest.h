// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// What the window's Qt Test programs share: a fresh form for each test, the
// steps that drive it, a watcher for the next message box, an event handler
// that throws, and a main() that runs the tests in the program's own
// application object.
#pragma once

#include "application.h"
#include "Main.h"

#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <memory>
#include <stdexcept>

struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool okIsDefaultAndEscape = false;
    bool modal = false;
    Qt::WindowFlags flags;
    int width = 0;
};

// Arms a check of the next modal message box: records what it shows and
// dismisses it with its escape button.
std::shared_ptr<BoxSeen> dismissNextBox();

// Throws from its event handler, as a faulty handler would.
class ThrowingObject : public QObject {
public:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("测试错误");
        return QObject::event(event);
    }
};

// The base of each test class: every test gets a new window.
class FormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    void showAndActivate();
    void selectKind(int kind);
    void typePipe();

    std::unique_ptr<TQuelmForm> form;
};

// The test program's main(), as QTEST_MAIN but with the program's own
// application object, whose font substitutes, accessibility and error
// handling the window relies on.
#define MIVOSK_FORM_TEST_MAIN(TestClass)                                                                               \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        MivoskApplication app(argc, argv);                                                                             \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
