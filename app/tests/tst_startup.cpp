// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// How the program ends when it cannot open its window, and when an error
// escapes the steps that open it: one line that names the cause, or the
// error box followed by a status that is not 0.

#include "application.h"
#include "startupmessage.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

using mivosk::platform::DisplayRequest;

// Qt 6.4's fatal message, with the plug-ins of a Debian desktop.
const QString notInitialised =
    QStringLiteral("This application failed to start because no Qt platform plugin could be initialized. "
                   "Reinstalling the application may fix this problem.\n\n"
                   "Available platform plugins are: wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc, "
                   "vkkhrdisplay, minimalegl, wayland.\n");
const QString noPluginAtAll =
    QStringLiteral("This application failed to start because no Qt platform plugin could be initialized. "
                   "Reinstalling the application may fix this problem.\n");
const std::string variables = "DISPLAY=:82, WAYLAND_DISPLAY=unset";
const std::string start = "mivosk: cannot open a window: ";

} // namespace

Q_DECLARE_METATYPE(DisplayRequest)

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void cannotOpenWindow_data();
    void cannotOpenWindow();
    void escapingErrorEndsWithBoxAndFailure();
    void closedWindowEndsWithZero();
};

void TestStartup::cannotOpenWindow_data()
{
    QTest::addColumn<DisplayRequest>("request");
    QTest::addColumn<QString>("tried");
    QTest::addColumn<QString>("qtMessage");
    QTest::addColumn<QString>("line");

    const QString installed = QStringLiteral(
        "(installed: wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl, wayland)");
    const QString noDisplay = QString::fromStdString(start + "no usable display (" + variables + ")");

    QTest::newRow("no display answers") << DisplayRequest{} << QString() << QString() << noDisplay;
    QTest::newRow("X server gone when Qt connects")
        << DisplayRequest{} << QStringLiteral("xcb") << notInitialised << noDisplay;
    QTest::newRow("Qt's default plug-in fails") << DisplayRequest{} << QString() << notInitialised << noDisplay;
    QTest::newRow("unknown plug-in") << DisplayRequest{QStringLiteral("garbage"), {}} << QStringLiteral("garbage")
                                     << notInitialised
                                     << QString::fromStdString(start) +
                                            QStringLiteral("there is no Qt platform plug-in \"garbage\" ") + installed;
    QTest::newRow("list of unknown plug-ins")
        << DisplayRequest{QStringLiteral("garbage;nonsense"), {}} << QStringLiteral("garbage;nonsense")
        << notInitialised
        << QString::fromStdString(start) + QStringLiteral("there is no Qt platform plug-in \"garbage;nonsense\" ") +
               installed;
    QTest::newRow("no plug-in installed")
        << DisplayRequest{QStringLiteral("xcb"), {}} << QStringLiteral("xcb") << noPluginAtAll
        << QString::fromStdString(start) +
               QStringLiteral("there is no Qt platform plug-in \"xcb\" (none is installed)");
    QTest::newRow("known plug-in in a list") << DisplayRequest{QStringLiteral("garbage;xcb"), {}}
                                             << QStringLiteral("garbage;xcb") << notInitialised << noDisplay;
    QTest::newRow("-display names an unusable display")
        << DisplayRequest{{}, QStringLiteral(":89")} << QStringLiteral("xcb") << notInitialised
        << QString::fromStdString(start) + QStringLiteral("cannot connect to the X display \":89\" given by -display");
    QTest::newRow("plug-in without a display fails")
        << DisplayRequest{QStringLiteral("eglfs"), {}} << QStringLiteral("eglfs") << notInitialised
        << QString::fromStdString(start) + QStringLiteral("the Qt platform plug-in \"eglfs\" could not be started");
}

void TestStartup::cannotOpenWindow()
{
    QFETCH(DisplayRequest, request);
    QFETCH(QString, tried);
    QFETCH(QString, qtMessage);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(mivosk::cannotOpenWindowMessage(request, tried, qtMessage, variables)), line);
}

void TestStartup::escapingErrorEndsWithBoxAndFailure()
{
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->escapeButton()->click();
        }
    });
    const int status = MivoskApplication::runGuarded([] { throw std::runtime_error("窗口无法创建"); });
    QCOMPARE(shown, QStringLiteral("窗口无法创建."));
    QCOMPARE(status, 1);
}

void TestStartup::closedWindowEndsWithZero()
{
    bool ran = false;
    QCOMPARE(MivoskApplication::runGuarded([&ran] { ran = true; }), 0);
    QVERIFY(ran);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

int main(int argc, char **argv)
{
    MivoskApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
