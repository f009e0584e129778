// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// How the program ends when it cannot open its window, when a setting or
// limit does not let it work, and when an error escapes the steps that open
// it: one line that names the cause, or the error box followed by a status
// that is not 0.

#include "application.h"
#include "startupchecks.h"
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
// The same opening sentences as above but with no list of plug-ins, which is what makes the
// expected line end in "(none is installed)".
const QString noPluginAtAll =
    QStringLiteral("This application failed to start because no Qt platform plugin could be initialized. "
                   "Reinstalling the application may fix this problem.\n");
// Handed to the function as text, not read from the environment, so the expected lines are the
// same wherever the test runs.
const std::string variables = "DISPLAY=:82, WAYLAND_DISPLAY=unset";
const std::string start = "mivosk: cannot open a window: ";

} // namespace

// Lets DisplayRequest be stored in a test data column and fetched again; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(DisplayRequest)

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void cannotOpenWindow_data();
    void cannotOpenWindow();
    void scaleFactor_data();
    void scaleFactor();
    void addressSpace_data();
    void addressSpace();
    void escapingErrorEndsWithBoxAndFailure();
    void closedWindowEndsWithZero();
};

void TestStartup::cannotOpenWindow_data()
{
    QTest::addColumn<DisplayRequest>("request");
    QTest::addColumn<QString>("tried");
    QTest::addColumn<QString>("qtMessage");
    QTest::addColumn<QString>("line");

    // The names from notInitialised in the same order, without the full stop that ends them there.
    const QString installed = QStringLiteral(
        "(installed: wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl, wayland)");
    const QString noDisplay = QString::fromStdString(start + "no usable display (" + variables + ")");

    // With no message from Qt at all, the line still blames the display and quotes the variables.
    QTest::newRow("no display answers") << DisplayRequest{} << QString() << QString() << noDisplay;
    QTest::newRow("X server gone when Qt connects")
        << DisplayRequest{} << QStringLiteral("xcb") << notInitialised << noDisplay;
    QTest::newRow("Qt's default plug-in fails") << DisplayRequest{} << QString() << notInitialised << noDisplay;
    // "garbage" is not among the names Qt lists, so the plug-in is blamed and the display
    // variables are left out.
    QTest::newRow("unknown plug-in") << DisplayRequest{QStringLiteral("garbage"), {}} << QStringLiteral("garbage")
                                     << notInitialised
                                     << QString::fromStdString(start) +
                                            QStringLiteral("there is no Qt platform plug-in \"garbage\" ") + installed;
    // No name in the list is installed, so the line quotes the whole list as it was given,
    // semicolon included.
    QTest::newRow("list of unknown plug-ins")
        << DisplayRequest{QStringLiteral("garbage;nonsense"), {}} << QStringLiteral("garbage;nonsense")
        << notInitialised
        << QString::fromStdString(start) + QStringLiteral("there is no Qt platform plug-in \"garbage;nonsense\" ") +
               installed;
    QTest::newRow("no plug-in installed")
        << DisplayRequest{QStringLiteral("xcb"), {}} << QStringLiteral("xcb") << noPluginAtAll
        << QString::fromStdString(start) +
               QStringLiteral("there is no Qt platform plug-in \"xcb\" (none is installed)");
    // One installed name is enough: xcb is in Qt's list, so the request counts as a display that
    // cannot be reached, not as an unknown plug-in.
    QTest::newRow("known plug-in in a list") << DisplayRequest{QStringLiteral("garbage;xcb"), {}}
                                             << QStringLiteral("garbage;xcb") << notInitialised << noDisplay;
    // A display given on the command line is named in place of the variables, so the user sees the
    // value that was really tried.
    QTest::newRow("-display names an unusable display")
        << DisplayRequest{{}, QStringLiteral(":89")} << QStringLiteral("xcb") << notInitialised
        << QString::fromStdString(start) + QStringLiteral("cannot connect to the X display \":89\" given by -display");
    // eglfs is installed, so it is not unknown, but unlike xcb its failure is not put down to a
    // missing display; the line names the plug-in alone.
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

// QT_SCALE_FACTOR read as Qt reads it, then the window of 444x383 logical
// pixels on a 1280x1024 screen, whose logical size the factor divides.
// `ratio` 0: refused before the window is built.
void TestStartup::scaleFactor_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("line");

    // The text to show is passed apart from the tested value because the two differ when the value
    // holds a line break.
    auto refused = [](const QString &shown, const char *why) {
        return QStringLiteral("mivosk: QT_SCALE_FACTOR=") + shown + QLatin1String(why);
    };
    const char *notNumber = " is not a positive number";
    const char *tooSmall = " makes the window smaller than its normal size";
    const char *tooLarge = " makes the window larger than the screen";
    QTest::newRow("unset or empty, which Qt ignores") << QString() << 1.0 << QString();
    QTest::newRow("one") << QStringLiteral("1") << 1.0 << QString();
    QTest::newRow("spaces around it, which Qt skips") << QStringLiteral(" 1.5 ") << 1.5 << QString();
    QTest::newRow("exponent") << QStringLiteral("2e0") << 2.0 << QString();
    // 1280 / 2.67 rounds to 479 and 1024 / 2.67 to 384, so a window of 444x383 fits with one pixel
    // of height to spare.
    QTest::newRow("largest that fits") << QStringLiteral("2.67") << 2.67 << QString();
    // The ratio is 0.5 times the desktop's 2, which is 1. A factor below 1 is therefore accepted
    // when the resulting ratio is not below 1.
    QTest::newRow("half, on a desktop at 2") << QStringLiteral("0.5") << 1.0 << QString();
    QTest::newRow("zero") << QStringLiteral("0") << 0.0 << refused(QStringLiteral("0"), notNumber);
    QTest::newRow("negative zero") << QStringLiteral("-0") << 0.0 << refused(QStringLiteral("-0"), notNumber);
    QTest::newRow("negative") << QStringLiteral("-1") << 0.0 << refused(QStringLiteral("-1"), notNumber);
    QTest::newRow("not a number") << QStringLiteral("nan") << 0.0 << refused(QStringLiteral("nan"), notNumber);
    QTest::newRow("infinite") << QStringLiteral("inf") << 0.0 << refused(QStringLiteral("inf"), notNumber);
    QTest::newRow("comma, which Qt does not read")
        << QStringLiteral("1,5") << 0.0 << refused(QStringLiteral("1,5"), notNumber);
    QTest::newRow("a word") << QStringLiteral("abc") << 0.0 << refused(QStringLiteral("abc"), notNumber);
    QTest::newRow("a number and a word") << QStringLiteral("2x") << 0.0 << refused(QStringLiteral("2x"), notNumber);
    // The replacement keeps the refusal on one line.
    QTest::newRow("a line break, shown as ?")
        << QStringLiteral("1\nx") << 0.0 << refused(QStringLiteral("1?x"), notNumber);
    QTest::newRow("a hundredth") << QStringLiteral("0.01") << 0.01 << refused(QStringLiteral("0.01"), tooSmall);
    // The screen would be 1293x1034 logical pixels, with ample room for the window, so this
    // refusal comes from the ratio being below 1 and not from the fit.
    QTest::newRow("just below 1") << QStringLiteral("0.99") << 0.99 << refused(QStringLiteral("0.99"), tooSmall);
    // 1024 / 2.7 rounds to 379, less than the window's 383, while the width of 474 would still do.
    // The height alone decides.
    QTest::newRow("just too large") << QStringLiteral("2.7") << 2.7 << refused(QStringLiteral("2.7"), tooLarge);
    QTest::newRow("a thousand") << QStringLiteral("1000") << 1000.0 << refused(QStringLiteral("1000"), tooLarge);
}

void TestStartup::scaleFactor()
{
    QFETCH(QString, value);
    QFETCH(qreal, ratio);
    QFETCH(QString, line);
    // The first of two checks needs only the text of the variable; the second also needs the
    // window, the screen and the ratio.
    const QString before = QString::fromStdString(mivosk::scaleFactorRefusal(value));
    // An exact comparison is sound here, since the ratio comes straight from a literal in the
    // table.
    if (ratio == 0) {
        QCOMPARE(before, line);
        return;
    }
    QCOMPARE(before, QString());
    // Without a factor there is nothing to fit, so such a row ends after the first check.
    if (value.isEmpty())
        return;
    const QSize screen(qRound(1280 / ratio), qRound(1024 / ratio));
    QCOMPARE(QString::fromStdString(mivosk::scaleFitRefusal(value, QSize(444, 383), screen, ratio)), line);
}

void TestStartup::addressSpace_data()
{
    QTest::addColumn<quint64>("limit");
    QTest::addColumn<QString>("line");

    // Held as quint64 because QTest compares the type of each value with that of its column; the
    // braces around the other values serve the same end.
    const quint64 mebibyte = 1 << 20;
    QTest::newRow("no limit") << quint64{0} << QString();
    // The bound itself is accepted; only less than it is refused.
    QTest::newRow("what start-up needs") << quint64{mivosk::startupAddressSpace} << QString();
    QTest::newRow("a gibibyte") << 1024 * mebibyte << QString();
    // 192 MiB are 196608 KiB, so one less is 196607. The size in MiB is rounded down to 191, or
    // the line would call 192 too little and ask for 192.
    QTest::newRow("one kibibyte short")
        << quint64{mivosk::startupAddressSpace - 1024}
        << QStringLiteral(
               "mivosk: 191 MiB of address space (ulimit -v 196607) is too little to start; it needs 192 MiB");
    QTest::newRow("100 MiB")
        << 100 * mebibyte
        << QStringLiteral(
               "mivosk: 100 MiB of address space (ulimit -v 102400) is too little to start; it needs 192 MiB");
}

void TestStartup::addressSpace()
{
    QFETCH(quint64, limit);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(mivosk::addressSpaceRefusal(limit)), line);
}

void TestStartup::escapingErrorEndsWithBoxAndFailure()
{
    QString shown;
    // Queued before runGuarded is called, because the box blocks until it is closed; the timer
    // fires in the box's own event loop.
    QTimer::singleShot(0, [&shown] {
        // If another widget or none is modal, the text stays empty and the comparison below fails.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            // Closes the box as the Escape key would, which lets runGuarded return.
            box->escapeButton()->click();
        }
    });
    const int status = MivoskApplication::runGuarded([] { throw std::runtime_error("窗口无法创建"); });
    // The box shows the exception's text read as UTF-8, with a full stop added.
    QCOMPARE(shown, QStringLiteral("窗口无法创建."));
    QCOMPARE(status, 1);
}

void TestStartup::closedWindowEndsWithZero()
{
    // Shows that the step was really called, as a status of 0 alone would not.
    bool ran = false;
    QCOMPARE(MivoskApplication::runGuarded([&ran] { ran = true; }), 0);
    QVERIFY(ran);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

int main(int argc, char **argv)
{
    // Created before the tests run, since the message box and the timer both need an application
    // object.
    MivoskApplication app(argc, argv);
    TestStartup test;
    // The result is 0 only when no test failed, so it serves as the exit status.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
