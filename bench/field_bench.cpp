// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The fields under huge pastes, on the offscreen platform: resident memory
// after 20 cycles of pasting 2 MB into the length field and clearing it (and
// of pastes at the field's limit), the time to answer a key in a full field,
// and the time to refuse a 1 MB and an 8 MB paste.
#include "application.h"
#include "controls.h"
#include "Main.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

double residentMiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Closes each failure box as soon as it is up, as a user pressing Enter.
void dismissBoxes()
{
    auto *closer = new QTimer(qApp);
    QObject::connect(closer, &QTimer::timeout, qApp, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    closer->start(1);
}

void pasteAndClear(QLineEdit *field, const QString &text, int cycles)
{
    QApplication::clipboard()->setText(text);
    for (int i = 0; i < cycles; ++i) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QApplication::processEvents();
    }
}

// Milliseconds from a key to the field repainted, median and worst of `keys`.
std::pair<double, double> keyLatency(QLineEdit *field, int keys)
{
    std::vector<double> times;
    for (int i = 0; i < keys; ++i) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(field, i % 2 ? Qt::Key_Backspace : Qt::Key_1);
        field->repaint();
        QApplication::processEvents();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

double refusalMs(QLineEdit *field, qsizetype length)
{
    QApplication::clipboard()->setText(QString(length, QLatin1Char('7')));
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notices would drown the figures.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    MivoskApplication app(argc, argv);
    TQuelmForm form;
    form.show();
    form.activateWindow();
    QLineEdit *field = form.Edit4;
    field->setFocus();
    dismissBoxes();
    QApplication::processEvents();

    const double start = residentMiB();
    pasteAndClear(field, QString(2 * 1024 * 1024, QLatin1Char('7')), 20);
    const double afterHuge = residentMiB();
    pasteAndClear(field, QString(TextField::MaxLength, QLatin1Char('7')), 20);
    const double afterFull = residentMiB();
    std::printf("resident MiB: %.1f at start, %.1f after 20 x (2 MB paste, clear), %.1f after 20 x (%d-character "
                "paste, clear)\n",
                start, afterHuge, afterFull, TextField::MaxLength);

    field->setText(QString(TextField::MaxLength - 1, QLatin1Char('7')));
    const auto [median, worst] = keyLatency(field, 200);
    std::printf("key in a field of %d characters: median %.2f ms, worst %.2f ms of 200\n", TextField::MaxLength - 1,
                median, worst);
    std::printf("refusing a paste: %.1f ms at 1 MB, %.1f ms at 8 MB\n", refusalMs(field, 1024 * 1024),
                refusalMs(field, 8 * 1024 * 1024));
    return 0;
}
