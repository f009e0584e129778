// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Where the window opens: centred on the desktop with the focus on the kind
// list, then left where it is put; and the formula for a centred corner.

#include "formtest.h"
#include "placement.h"

#include <QComboBox>
#include <QScreen>

class TestPlacement : public FormTest {
    Q_OBJECT

private slots:
    void opensCentredWithFocusOnKindList();
    void centredCornerFormula_data();
    void centredCornerFormula();
};

void TestPlacement::opensCentredWithFocusOnKindList()
{
    showAndActivate();
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QSize size = form->frameGeometry().size();
    QCOMPARE(form->frameGeometry().topLeft(),
             desktop.topLeft() + QPoint((desktop.width() - size.width()) / 2, (desktop.height() - size.height()) / 2));
    QCOMPARE(QApplication::focusWidget(), form->ComboBox1);

    // Later the window stays where it is put.
    form->hide();
    form->move(10, 20);
    form->show();
    QCOMPARE(form->pos(), QPoint(10, 20));
}

// The outer rectangle's corner: (area - outer) / 2, halves toward zero at the
// device pixel, never before the area's corner; logical pixels throughout.
void TestPlacement::centredCornerFormula_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSizeF>("outer");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPointF>("corner");

    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("even remainder") << screen << QSizeF(446, 404) << 1.0 << QPointF(417, 310);
    QTest::newRow("odd remainder, half toward zero") << screen << QSizeF(447, 405) << 1.0 << QPointF(416, 309);
    QTest::newRow("frame of half a logical pixel at scale 2")
        << QRect(0, 0, 640, 512) << QSizeF(396, 350.5) << 2.0 << QPointF(122, 80.5);
    QTest::newRow("odd device remainder at scale 2")
        << QRect(0, 0, 640, 512) << QSizeF(396.5, 350) << 2.0 << QPointF(121.5, 81);
    QTest::newRow("scale 1.5") << QRect(0, 0, 853, 683) << QSizeF(397, 361) << 1.5 << QPointF(228, 160.666667);
    QTest::newRow("second screen's area")
        << QRect(1280, 0, 1920, 1080) << QSizeF(446, 404) << 1.0 << QPointF(2017, 338);
    QTest::newRow("larger than the area") << QRect(0, 0, 400, 300) << QSizeF(446, 404) << 1.0 << QPointF(0, 0);
}

void TestPlacement::centredCornerFormula()
{
    QFETCH(QRect, area);
    QFETCH(QSizeF, outer);
    QFETCH(qreal, ratio);
    QFETCH(QPointF, corner);
    const QPointF got = centredCorner(area, outer, ratio);
    QVERIFY2(qAbs(got.x() - corner.x()) < 1e-5 && qAbs(got.y() - corner.y()) < 1e-5,
             qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
}

MIVOSK_FORM_TEST_MAIN(TestPlacement)

#include "tst_placement.moc"
