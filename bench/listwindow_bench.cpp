// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The parts list's window at 10,000 rows, on Qt's offscreen platform: the
// time to open a file of that many parts and show it, and the time from an
// edit of a cell (as its editor commits it) to the total shown anew.
#include "partsmodel.h"
#include "partswindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("类型,规格,外径/直径,壁厚/厚度,宽度,长度,比例系数,数量\n");
        for (int i = 0; i < rows; ++i)
            file.write(i % 3 == 0 ? QStringLiteral("槽钢,20a,,,,%1,,%2\n").arg(1000 + i).arg(i % 7).toUtf8()
                       : i % 3 == 1
                           ? QStringLiteral("钢板,,,10,%1,%2,1.05,\n").arg(200 + i % 500).arg(1500 + i).toUtf8()
                           : QStringLiteral("管子,,%1,5,,%2,,2\n").arg(40 + i % 300).arg(3000 + i).toUtf8());
    }

    std::vector<double> opens;
    for (int run = 0; run < 5; ++run) {
        PartsWindow window;
        QElapsedTimer timer;
        timer.start();
        window.show();
        if (!window.openFile(path))
            return 1;
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        window.repaint();
        opens.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }

    PartsWindow window;
    window.show();
    window.openFile(path);
    (void)QTest::qWaitForWindowExposed(&window);
    PartsModel *model = window.model();
    std::vector<double> edits;
    for (int i = 0; i < 200; ++i) {
        const QModelIndex cell = model->index((i * 37) % rows, static_cast<int>(mivosk::partslist::Column::Quantity));
        QElapsedTimer timer;
        timer.start();
        model->setData(cell, QString::number(i % 9 + 1));
        window.repaint();
        edits.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(opens.begin(), opens.end());
    std::sort(edits.begin(), edits.end());
    std::printf("%d rows: open and show, median %.1f ms (worst %.1f ms, goal under 500)\n", rows,
                opens[opens.size() / 2], opens.back());
    std::printf("edit to total shown: median %.2f ms, worst %.2f ms (goal under 20), total %s kg\n",
                edits[edits.size() / 2], edits.back(), qPrintable(model->totalText()));
    return 0;
}
