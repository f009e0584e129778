// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The form on the offscreen platform: its initial state, geometry and layout
// (which the layout runs repeat at other scales), kind switching, the keys
// (Enter, also on the buttons, Escape, the focus chain), the decimal
// separator of the locale, and closing.

#include "formtest.h"

#include <QAbstractItemView>
#include <QBackingStore>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

// Exercises the whole calculator window through FormTest's form pointer: its look right after
// construction, then its answers to kind changes, keys, locales and closing. QtTest calls a slot
// once for each row that its _data partner adds, and tests rely on entering with the window in its
// start-up state. Tests that need focus or painting call showAndActivate() first; the others read
// the unshown window, so they ask isHidden() rather than isVisible(). Kinds are chosen by their
// index in ComboBox1, inputs come from typePipe() or direct setText() calls, and the outcome is
// mostly read back from Edit1. Where a failure box is expected, dismissNextBox() has to be armed
// before the action.
class TestForm : public FormTest {
    Q_OBJECT

private slots:
    void initialState();
    void controlGeometry_data();
    void controlGeometry();
    void controlsFitAndDoNotOverlap_data();
    void controlsFitAndDoNotOverlap();
    void frameEdgesAreDrawn_data();
    void frameEdgesAreDrawn();
    void kindSwitching_data();
    void kindSwitching();
    void thirdFieldGoneAfterRoundTrip();
    void untouchedPanelAfterSwitch_data();
    void untouchedPanelAfterSwitch();
    void enterInEditFieldCalculates_data();
    void enterInEditFieldCalculates();
    void enterWithModifierDoesNothing_data();
    void enterWithModifierDoesNothing();
    void enterOnButtons_data();
    void enterOnButtons();
    void escapeDoesNothing();
    void keysOnOpenKindListOnlyCloseIt_data();
    void keysOnOpenKindListOnlyCloseIt();
    void focusChain_data();
    void focusChain();
    void exitButtonAndCloseBoxCloseTheWindow_data();
    void exitButtonAndCloseBoxCloseTheWindow();
    void decimalSeparatorFollowsLocale_data();
    void decimalSeparatorFollowsLocale();
    void defaultFactorIsANumberInTheLocale_data();
    void defaultFactorIsANumberInTheLocale();
    void applicationFontOnlyLentWhileMade();
};

// Nearly all of this runs before the window is shown, because the last step depends on the change
// that showing brings: the help picture is empty until then.
void TestForm::initialState()
{
    QCOMPARE(form->objectName(), QStringLiteral("QuelmForm"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Mivosk"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Mivosk"));
    QCOMPARE(form->ComboBox1->currentIndex(), 0);
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("管  子"));
    // The order matters beyond this test: the other tests pass these positions to selectKind() as
    // bare numbers, 0 for the pipe, 1 channel, 2 I-beam, 3 angle, 4 plate and 5 round bar.
    // Reordering the list would make them test the wrong kind.
    const QStringList kinds = {QStringLiteral("管  子"), QStringLiteral("槽  钢"), QStringLiteral("工字钢"),
                               QStringLiteral("角  钢"), QStringLiteral("钢  板"), QStringLiteral("圆  钢")};
    // Compared before the loop, so that an extra entry in the list fails too; the loop alone would
    // only look at the six expected ones.
    QCOMPARE(form->ComboBox1->count(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        QCOMPARE(form->ComboBox1->itemText(i), kinds[i]);
    QVERIFY(!form->ComboBox1->isEditable());

    QCOMPARE(form->Label1->text(), QStringLiteral("外径:"));
    QCOMPARE(form->Label2->text(), QStringLiteral("壁厚:"));
    QCOMPARE(form->Label3->text(), QStringLiteral("长度:"));
    QCOMPARE(form->Label4->text(), QStringLiteral("单位:kg,mm"));
    QCOMPARE(form->StaticText1->text(), QStringLiteral("类型:"));
    QCOMPARE(form->StaticText2->text(), QStringLiteral("比例系数:"));
    QCOMPARE(form->StaticText3->text(), QStringLiteral("重量:"));
    QCOMPARE(form->StaticText4->text(), QStringLiteral("Vostrel"));
    QVERIFY(form->StaticText4->font().underline());
    QCOMPARE(form->StaticText5->text(), QStringLiteral("Tolvenor"));
    QCOMPARE(form->StaticText6->text(), QStringLiteral("版本:V1.0测试版"));
    QCOMPARE(form->GroupBox1->title(), QStringLiteral("帮助"));
    QCOMPARE(form->BitBtn1->text(), QStringLiteral("计算"));
    QCOMPARE(form->BitBtn2->text(), QStringLiteral("退出"));
    QVERIFY(form->BitBtn1->isDefault());
    QVERIFY(!form->BitBtn2->isDefault());
    QVERIFY(!form->BitBtn1->icon().isNull());
    QVERIFY(!form->BitBtn2->icon().isNull());

    for (QLineEdit *edit : {form->Edit3, form->Edit4, form->Edit5, form->Edit1})
        QCOMPARE(edit->text(), QStringLiteral("0"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("1.0"));
    // isHidden() tells whether the control itself was hidden. isVisible() would be false here for
    // every control, since the window has not been shown yet.
    QVERIFY(!form->Label3->isHidden());
    QVERIFY(!form->Edit5->isHidden());

    // The Chinese face names resolve to installed substitutes.
    QVERIFY(QFont::substitutes(QStringLiteral("楷体_GB2312"))
                .contains(QFontInfo(form->font()).family(), Qt::CaseInsensitive));
    // StaticText6 has to resolve within the same substitute list as the window, while StaticText4
    // below belongs to the second face. Names are compared without regard to case, since the font
    // database may spell a family differently from the substitute list.
    QVERIFY(QFont::substitutes(QStringLiteral("楷体_GB2312"))
                .contains(QFontInfo(form->StaticText6->font()).family(), Qt::CaseInsensitive));
    QVERIFY(QFont::substitutes(QStringLiteral("黑体"))
                .contains(QFontInfo(form->StaticText4->font()).family(), Qt::CaseInsensitive));

    // Equal minimum and maximum sizes are what make the window impossible to resize; the missing
    // maximize button goes with that.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);

    // The help picture is made at its control's size once the window shows,
    // and stretched over the control on a screen of another density.
    QVERIFY(form->Image1->hasScaledContents());
    // Has to come before showAndActivate(), after which the picture exists.
    QVERIFY(form->Image1->pixmap().isNull());
    showAndActivate();
    // The device independent size is the pixel size divided by the picture's own ratio, so the
    // check holds at any density: at ratio 2 a picture of 526 by 192 pixels counts as 263 by 96.
    QCOMPARE(form->Image1->pixmap().deviceIndependentSize(), QSizeF(form->Image1->size()));
}

// Design geometry at a text height of 16; every length scales by the
// measured text height of the window font over 16.
void TestForm::controlGeometry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("design");
    // When true, only the position of the design rectangle is compared; its width and height are
    // ignored, and the control must have exactly its size hint, which depends on the installed
    // face.
    QTest::addColumn<bool>("sizesToText");
    QTest::newRow("Panel1") << "Panel1" << QRect(1, 2, 393, 213) << false;
    QTest::newRow("Label4") << "Label4" << QRect(145, 13, 80, 16) << true;
    QTest::newRow("StaticText1") << "StaticText1" << QRect(8, 46, 44, 19) << true;
    QTest::newRow("ComboBox1") << "ComboBox1" << QRect(80, 43, 105, 24) << false;
    QTest::newRow("StaticText2") << "StaticText2" << QRect(8, 89, 76, 20) << true;
    QTest::newRow("Edit2") << "Edit2" << QRect(88, 87, 97, 24) << false;
    QTest::newRow("StaticText3") << "StaticText3" << QRect(8, 133, 44, 20) << true;
    QTest::newRow("Edit1") << "Edit1" << QRect(64, 131, 121, 24) << false;
    QTest::newRow("Label1") << "Label1" << QRect(208, 47, 40, 16) << true;
    QTest::newRow("Edit3") << "Edit3" << QRect(256, 43, 120, 24) << false;
    QTest::newRow("Label2") << "Label2" << QRect(208, 91, 40, 16) << true;
    QTest::newRow("Edit4") << "Edit4" << QRect(256, 87, 120, 24) << false;
    QTest::newRow("Label3") << "Label3" << QRect(208, 135, 40, 16) << true;
    QTest::newRow("Edit5") << "Edit5" << QRect(256, 131, 120, 24) << false;
    QTest::newRow("BitBtn1") << "BitBtn1" << QRect(80, 174, 75, 25) << false;
    QTest::newRow("BitBtn2") << "BitBtn2" << QRect(256, 174, 75, 25) << false;
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(1, 216, 393, 121) << false;
    QTest::newRow("Bevel1") << "Bevel1" << QRect(273, 8, 2, 111) << false;
    // Positions are relative to the parent, as pos() reports them. This control lies in GroupBox1,
    // so with that box at 1, 216 it appears at 5, 234 in the window.
    QTest::newRow("Image1") << "Image1" << QRect(4, 18, 263, 96) << false;
    QTest::newRow("StaticText4") << "StaticText4" << QRect(284, 23, 100, 20) << true;
    QTest::newRow("StaticText5") << "StaticText5" << QRect(297, 56, 74, 18) << true;
    QTest::newRow("StaticText6") << "StaticText6" << QRect(281, 85, 109, 17) << true;
}

// Works on the unshown window, so the geometry must already be final when the form has been
// constructed. The window's own size is checked again in each row.
void TestForm::controlGeometry()
{
    QFETCH(QString, control);
    QFETCH(QRect, design);
    QFETCH(bool, sizesToText);
    const int textHeight = QFontMetrics(form->font()).height();
    // Adding 8 before the integer division by 16 rounds to the nearest pixel, halves upwards. At a
    // text height of 16 lengths stay as designed; at 20 a length of 75 gives (1500 + 8) / 16 = 94,
    // where the exact value is 93.75. The form has to round the same way, or controls come out a
    // pixel off.
    auto scaled = [textHeight](int length) { return (length * textHeight + 8) / 16; };
    QCOMPARE(form->size(), QSize(scaled(395), scaled(340)));

    auto *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget);
    const QPoint designPosition(scaled(design.left()), scaled(design.top()));
    // On a fractional scale a control whose frame the style draws may move
    // by up to two pixels, so that its frame is not cut (frameEdgesAreDrawn).
    const qreal ratio = form->devicePixelRatioF();
    // These three classes get their frames from the style. Panels, the group box and labels are
    // held to the exact position at every scale.
    const bool styleFramed =
        qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget) || qobject_cast<QPushButton *>(widget);
    // True for a whole ratio such as 1 or 2, where each logical pixel edge is also a device pixel
    // edge. At 1.25 a top of 87 falls at 108.75, inside a device pixel, and the tolerance below
    // applies.
    if (ratio == std::floor(ratio) || !styleFramed) {
        QCOMPARE(widget->pos(), designPosition);
    } else {
        const QPoint shift = widget->pos() - designPosition;
        QVERIFY2(std::abs(shift.x()) <= 2 && std::abs(shift.y()) <= 2,
                 qPrintable(QStringLiteral("moved by %1, %2").arg(shift.x()).arg(shift.y())));
    }
    if (sizesToText) {
        QCOMPARE(widget->size(), widget->sizeHint());
    } else if (qobject_cast<QLineEdit *>(widget)) {
        // The width follows the design exactly, but the height is only a lower bound: a style may
        // need more room for its frame and text than the 24 units of the design, and a field must
        // not cut its text.
        QCOMPARE(widget->width(), scaled(design.width()));
        QVERIFY(widget->height() >= scaled(design.height()));
        QVERIFY(widget->height() >= widget->sizeHint().height());
    } else {
        QCOMPARE(widget->size(), QSize(scaled(design.width()), scaled(design.height())));
    }
}

void TestForm::controlsFitAndDoNotOverlap_data()
{
    QTest::addColumn<int>("kind");
    for (int kind = 0; kind < 6; ++kind)
        QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(kind))) << kind;
}

// Takes each container by itself, since geometry() is relative to the parent and only siblings can
// be compared directly. It runs for all six kinds because a switch changes captions, and so label
// widths, and shows or hides the third field.
void TestForm::controlsFitAndDoNotOverlap()
{
    QFETCH(int, kind);
    showAndActivate();
    selectKind(kind);
    for (QWidget *container : {static_cast<QWidget *>(form.get()), static_cast<QWidget *>(form->Panel1),
                               static_cast<QWidget *>(form->GroupBox1)}) {
        const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            // Hidden controls may lie anywhere, such as the third field of a channel. Children
            // without an object name are left out as well; the form's own controls are known by
            // their names.
            if (child->isHidden() || child->objectName().isEmpty())
                continue;
            QVERIFY2(container->rect().contains(child->geometry()), qPrintable(child->objectName()));
            // Captions of buttons and list entries are not cut off.
            if (qobject_cast<QPushButton *>(child) || qobject_cast<QComboBox *>(child))
                QVERIFY2(child->width() >= child->sizeHint().width() &&
                             child->height() >= child->minimumSizeHint().height(),
                         qPrintable(child->objectName()));
            // A label that scales its contents, as Image1 does, has a size set by the design
            // rather than by its text, so the size hint says nothing about it.
            if (auto *label = qobject_cast<QLabel *>(child); label && !label->hasScaledContents())
                QVERIFY2(label->size() == label->sizeHint(), qPrintable(child->objectName()));
            for (QWidget *other : children) {
                if (other == child || other->isHidden() || other->objectName().isEmpty())
                    continue;
                // Controls that merely touch pass, because QRect counts whole pixels: Panel1
                // starts at 2 and is 213 high, so its last row is 214, and GroupBox1 starts at
                // 216.
                QVERIFY2(!child->geometry().intersects(other->geometry()),
                         qPrintable(child->objectName() + " overlaps " + other->objectName()));
            }
        }
    }
    // The group box title must not run into the picture.
    QVERIFY(form->Image1->y() >= QFontMetrics(form->GroupBox1->font()).height());
}

// Each edge of every framed control is drawn whatever the device pixel
// ratio, as fully as the others: where a control's edge falls inside a device
// pixel, Qt can clip the outer line of its frame away, in whole or in part.
// Read from the window's backing store, which is what goes to the screen.
void TestForm::frameEdgesAreDrawn_data()
{
    // The window's own bevels are a dark and a light line; the style draws
    // the other frames with one line that shows against both sides.
    QTest::addColumn<QString>("control");
    // The number of parallel lines in the frame, which sets how deep a crossing looks for ink and
    // how far in it takes the colour of the inside.
    QTest::addColumn<int>("lines");
    QTest::newRow("Panel1") << "Panel1" << 2;
    QTest::newRow("GroupBox1") << "GroupBox1" << 2;
    for (const char *control : {"ComboBox1", "Edit2", "Edit1", "Edit3", "Edit4", "Edit5", "BitBtn1", "BitBtn2"})
        QTest::newRow(control) << control << 1;
}

// Copies the painted window, samples twelve short crossings over the control's four edges, sums
// the ink each one finds, and compares every sum with the median. No absolute colours are
// expected, so the check works with whatever palette and style are in use.
void TestForm::frameEdgesAreDrawn()
{
    QFETCH(QString, control);
    QFETCH(int, lines);
    showAndActivate();
    // repaint() paints at once, whereas update() would only queue it, so the backing store is
    // complete when it is read next.
    form->repaint();
    QPaintDevice *device = form->backingStore()->paintDevice();
    // The cast below is valid only if the paint device really is a QImage, as it is with a raster
    // backing store; on another kind of device the test must stop here.
    QCOMPARE(device->devType(), int(QInternal::Image));
    const QImage drawn = static_cast<QImage *>(device)->copy();
    const qreal ratio = form->devicePixelRatioF();
    // All later coordinates are device pixels of this image. A different size would mean that the
    // ratio does not describe it, and the crossings would read the wrong places.
    QCOMPARE(drawn.size(), (QSizeF(form->size()) * ratio).toSize());

    auto *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget);
    // mapTo() adds up the offsets of all parents, which is needed because most controls lie in
    // Panel1 or GroupBox1 while the image covers the whole window.
    QRect frame(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
    // A group box's frame runs through the middle of its title.
    if (qobject_cast<QGroupBox *>(widget))
        frame.setTop(frame.top() + QFontMetrics(widget->font()).height() / 2);
    // Kept as fractions on purpose: rounding is left to the edges below, so that an edge lying
    // inside a device pixel is not moved before the nearest pixel is chosen.
    const QRectF exact(QPointF(frame.topLeft()) * ratio, QSizeF(frame.size()) * ratio);

    // Each edge is crossed at a quarter, half and three quarters of its
    // length, from the first device pixel outside the control, which its
    // parent paints, inward: the frame's lines lie within half a logical
    // pixel more than their width, the control's inside two logical pixels
    // beyond them. A pixel is part of a line as far as its colour lies outside
    // the range between those of the two sides; a crossing's ink sums that
    // over its pixels, so that a line split over two device pixels counts as
    // much as a whole one.
    struct Crossing {
        QString where;
        QPoint outside;
        QPoint inward;
        int ink = 0;
    };
    // Returns the strongest deviation among the three colour channels, so a line that differs in
    // one channel still counts. With sides of 240 and 255, a value of 100 gives 240 - 100 = 140,
    // while 245 lies between them and gives 0. A plain step from one side's colour to the other's
    // therefore leaves no ink.
    auto lineShare = [](QRgb pixel, QRgb outside, QRgb inside) {
        auto beyond = [](int value, int a, int b) {
            return std::max({0, std::min(a, b) - value, value - std::max(a, b)});
        };
        return std::max({beyond(qRed(pixel), qRed(outside), qRed(inside)),
                         beyond(qGreen(pixel), qGreen(outside), qGreen(inside)),
                         beyond(qBlue(pixel), qBlue(outside), qBlue(inside))});
    };
    // right and bottom are exclusive, so they already name the first pixel outside, whereas left
    // and top need one subtracted. At ratio 1.25 a control from 11 to 86 spans 13.75 to 107.5;
    // left becomes 14 and right 108, and the outside pixels are 13 and 108.
    const int left = qRound(exact.left()), right = qRound(exact.right());
    const int top = qRound(exact.top()), bottom = qRound(exact.bottom());
    // For one line this gives 2 pixels at ratio 1 and ceil(2.25) = 3 at 1.5; for two lines at 1.5
    // it is ceil(3.75) = 4.
    const int frameDepth = int(std::ceil((lines + 0.5) * ratio));
    // Has to exceed frameDepth, or the sample of the inside could hit the frame itself and hide
    // its ink. One line gives 3 at ratio 1 against a frameDepth of 2, and 5 at 1.5 against 3.
    const int insideDepth = int(std::ceil((lines + 2) * ratio));
    QList<Crossing> crossings;
    for (const double along : {0.25, 0.5, 0.75}) {
        const int x = int(exact.left() + along * exact.width());
        const int y = int(exact.top() + along * exact.height());
        const QString at = QStringLiteral(" edge at %1").arg(along);
        // The outside pixel must still lie in the image. Even the outermost controls leave room
        // for it: Panel1 spans 1 to 394 in a window 395 wide, so columns 0 and 394 exist.
        crossings << Crossing{"top" + at, {x, top - 1}, {0, 1}} << Crossing{"bottom" + at, {x, bottom}, {0, -1}}
                  << Crossing{"left" + at, {left - 1, y}, {1, 0}} << Crossing{"right" + at, {right, y}, {-1, 0}};
    }
    QList<int> inks;
    for (Crossing &crossing : crossings) {
        const QRgb outside = drawn.pixel(crossing.outside);
        const QRgb inside = drawn.pixel(crossing.outside + crossing.inward * insideDepth);
        QStringList seen{QColor(outside).name()};
        // Starts at 1 because depth 0 is the outside pixel, whose colour is the reference and can
        // hold no ink by definition.
        for (int depth = 1; depth <= frameDepth; ++depth) {
            const QRgb pixel = drawn.pixel(crossing.outside + crossing.inward * depth);
            // Summing makes a split line equal to a whole one: between sides of 240, a line of 100
            // gives 140 in one pixel, and spread evenly over two pixels of 170 it gives 70 + 70.
            crossing.ink += lineShare(pixel, outside, inside);
            seen << QColor(pixel).name();
        }
        // Only for the failure message: the colours along the crossing, which show how much of a
        // line was left.
        crossing.where += QStringLiteral(" (%1, inside %2)").arg(seen.join(QLatin1Char(' ')), QColor(inside).name());
        inks << crossing.ink;
    }
    // Edges drawn in other colours by design (light and dark bevels) stay
    // within a factor of two of the typical one; a cut line does not.
    std::sort(inks.begin(), inks.end());
    // The upper median of twelve values. An edge that is missing altogether contributes three of
    // them, too few to pull the median down, so the intact edges still set the measure.
    const int typical = inks[inks.size() / 2];
    QVERIFY2(typical >= 16, "no frame drawn");
    for (const Crossing &crossing : crossings) {
        // Written as a product to stay in integers: with a typical ink of 140, a crossing of 70
        // passes and one of 69 fails.
        QVERIFY2(2 * crossing.ink >= typical, qPrintable(QStringLiteral("%1: ink %2, where it is typically %3")
                                                             .arg(crossing.where)
                                                             .arg(crossing.ink)
                                                             .arg(typical)));
    }
}

// Label3 shows which kind was left when the new one hides it: the length caption after the pipe,
// the width caption after the plate. Edit5 likewise stays "typed" when hidden, and goes back to
// "0" when the new kind shows it.
void TestForm::kindSwitching_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("thirdShown");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("label3");
    QTest::addColumn<QString>("edit5");

    // Label3 and Edit5 keep what they had when the new kind hides them.
    QTest::newRow("pipe from plate") << 4 << 0 << true << "外径:"
                                     << "壁厚:"
                                     << "长度:"
                                     << "0";
    QTest::newRow("channel from pipe") << 0 << 1 << false << "规格:"
                                       << "长度:"
                                       << "长度:"
                                       << "typed";
    QTest::newRow("ibeam from plate") << 4 << 2 << false << "规格:"
                                      << "长度:"
                                      << "宽度:"
                                      << "typed";
    QTest::newRow("angle from pipe") << 0 << 3 << false << "规格:"
                                     << "长度:"
                                     << "长度:"
                                     << "typed";
    QTest::newRow("plate from channel") << 1 << 4 << true << "厚度:"
                                        << "长度:"
                                        << "宽度:"
                                        << "0";
    QTest::newRow("round bar from plate") << 4 << 5 << false << "直径:"
                                          << "长度:"
                                          << "宽度:"
                                          << "typed";
}

// Fills all five fields between two switches, so that the second one has something to reset.
// setText() also reaches a hidden Edit5, which is how the row from channel to plate shows that the
// field is reset when it reappears.
void TestForm::kindSwitching()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, thirdShown);
    QFETCH(QString, label1);
    QFETCH(QString, label2);
    QFETCH(QString, label3);
    QFETCH(QString, edit5);

    selectKind(from);
    for (QLineEdit *edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5})
        edit->setText(QStringLiteral("typed"));

    selectKind(to);

    QCOMPARE(form->Label3->isHidden(), !thirdShown);
    QCOMPARE(form->Edit5->isHidden(), !thirdShown);
    QCOMPARE(form->Label1->text(), label1);
    QCOMPARE(form->Label2->text(), label2);
    QCOMPARE(form->Label3->text(), label3);
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("1.0"));
    QCOMPARE(form->Edit3->text(), QStringLiteral("0"));
    QCOMPARE(form->Edit4->text(), QStringLiteral("0"));
    QCOMPARE(form->Edit5->text(), edit5);
    // Captions fit their new text.
    for (QLabel *label : {form->Label1, form->Label2, form->Label3})
        QVERIFY(label->width() >= label->sizeHint().width());
}

// The hidden field keeps its number only as long as it is hidden: going to the round bar leaves
// 6000 in place, and coming back to the pipe resets it, so an old length cannot enter a new
// calculation.
void TestForm::thirdFieldGoneAfterRoundTrip()
{
    form->Edit5->setText(QStringLiteral("6000"));
    selectKind(5);
    QCOMPARE(form->Edit5->text(), QStringLiteral("6000"));
    selectKind(0);
    QCOMPARE(form->Edit5->text(), QStringLiteral("0"));
    QVERIFY(!form->Edit5->isHidden());
}

// Kinds 1 to 3 take a specification in their first field, and the default "0" names none, so they
// report that instead of a weight. The other three compute zero from zero dimensions.
void TestForm::untouchedPanelAfterSwitch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("result");
    QTest::newRow("pipe") << 0 << "0.000";
    QTest::newRow("channel") << 1 << "无此规格";
    QTest::newRow("ibeam") << 2 << "无此规格";
    QTest::newRow("angle") << 3 << "无此规格";
    QTest::newRow("plate") << 4 << "0.000";
    QTest::newRow("round bar") << 5 << "0.000";
}

void TestForm::untouchedPanelAfterSwitch()
{
    QFETCH(int, kind);
    QFETCH(QString, result);
    // Goes to a different kind first, so that the next call is a real change of index; a combo box
    // does not signal a change when its current index is set again.
    selectKind(kind == 0 ? 4 : 0);
    selectKind(kind);
    form->BitBtn1->click();
    QCOMPARE(form->Edit1->text(), result);
}

void TestForm::enterInEditFieldCalculates_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    for (const char *field : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
        QTest::newRow(field) << QString::fromLatin1(field) << int(Qt::Key_Return);
    QTest::newRow("Edit4 keypad Enter") << "Edit4" << int(Qt::Key_Enter);
}

// Enter must calculate from whichever field has the focus, even Edit1, which receives the result
// itself. 70.285 is the weight for the values that typePipe() enters.
void TestForm::enterInEditFieldCalculates()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    showAndActivate();
    typePipe();
    auto *edit = form->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus();
    // The keypad's key arrives as Key_Enter with KeypadModifier set. A form that demanded no
    // modifiers at all would refuse it, so the keypad flag has to be told apart from Shift, Ctrl
    // and Alt.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(edit, Qt::Key(key), modifiers);
    QCOMPARE(form->Edit1->text(), QStringLiteral("70.285"));
}

// Three controls, three modifiers and two keys give 18 rows.
void TestForm::enterWithModifierDoesNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::KeyboardModifier>("modifier");
    QTest::addColumn<int>("key");
    for (const char *control : {"Edit4", "BitBtn1", "BitBtn2"}) {
        for (auto [modifier, modifierName] :
             {std::pair{Qt::ShiftModifier, "shift"}, std::pair{Qt::ControlModifier, "ctrl"},
              std::pair{Qt::AltModifier, "alt"}}) {
            for (auto [key, keyName] : {std::pair{Qt::Key_Return, "return"}, std::pair{Qt::Key_Enter, "enter"}})
                QTest::addRow("%s %s+%s", control, modifierName, keyName) << control << modifier << int(key);
        }
    }
}

// The rule holds on the buttons too, which act on Enter by themselves.
void TestForm::enterWithModifierDoesNothing()
{
    QFETCH(QString, control);
    QFETCH(Qt::KeyboardModifier, modifier);
    QFETCH(int, key);
    showAndActivate();
    // The fields must hold numbers that compute, so that an unwanted calculation shows as 70.285
    // in Edit1 rather than leaving "0". An unwanted press of BitBtn2 shows in the visibility
    // check.
    typePipe();
    auto *target = form->findChild<QWidget *>(control);
    target->setFocus();
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, Qt::Key(key), modifier | keypad);
    QVERIFY(form->isVisible());
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
}

void TestForm::enterOnButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<QString>("result");
    QTest::newRow("calculate") << "BitBtn1" << int(Qt::Key_Return) << true << "70.285";
    QTest::newRow("calculate keypad") << "BitBtn1" << int(Qt::Key_Enter) << true << "70.285";
    QTest::newRow("exit") << "BitBtn2" << int(Qt::Key_Return) << false << "0";
    QTest::newRow("exit keypad") << "BitBtn2" << int(Qt::Key_Enter) << false << "0";
}

// A focused button acts for itself: Enter on BitBtn2 closes the window without calculating first,
// which is why the result stays "0" there although typePipe() has filled the fields.
void TestForm::enterOnButtons()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(bool, stillOpen);
    QFETCH(QString, result);
    showAndActivate();
    typePipe();
    auto *target = form->findChild<QPushButton *>(button);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(form->isVisible(), stillOpen);
    // Read after the window may have closed, so closing must only hide it. The form is owned by a
    // smart pointer here and must not delete itself.
    QCOMPARE(form->Edit1->text(), result);
}

// Covers a field, a button and the closed kind list, since each class handles keys in its own way
// before the window sees them.
void TestForm::escapeDoesNothing()
{
    showAndActivate();
    for (QWidget *widget : {static_cast<QWidget *>(form->Edit3), static_cast<QWidget *>(form->BitBtn2),
                            static_cast<QWidget *>(form->ComboBox1)}) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
    }
    QVERIFY(form->isVisible());
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(form->ComboBox1->currentIndex(), 0);
}

void TestForm::keysOnOpenKindListOnlyCloseIt_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("escape") << int(Qt::Key_Escape);
}

void TestForm::keysOnOpenKindListOnlyCloseIt()
{
    QFETCH(int, key);
    showAndActivate();
    form->ComboBox1->showPopup();
    QAbstractItemView *list = form->ComboBox1->view();
    QVERIFY(QTest::qWaitFor([list] { return list->isVisible(); }));
    // Sent to the list's view, not to the combo box, since the open popup is what receives the
    // keys. The key must be used up there and not travel on to the window, where Enter would
    // calculate.
    QTest::keyClick(list, Qt::Key(key));
    QVERIFY(QTest::qWaitFor([list] { return !list->isVisible(); }));
    // Calculate would have written 0.000 for the untouched tube.
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
    QVERIFY(form->isVisible());
    QCOMPARE(form->ComboBox1->currentIndex(), 0);
}

// Both chains begin and end with ComboBox1, so each row also covers the wrap from the last control
// to the first. With the third field there are eight steps, without it seven; the reversed lists
// serve for going backwards.
void TestForm::focusChain_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("chain");
    const QStringList withThird = {"ComboBox1", "Edit1", "Edit2", "BitBtn1",  "BitBtn2",
                                   "Edit3",     "Edit4", "Edit5", "ComboBox1"};
    const QStringList withoutThird = {"ComboBox1", "Edit1", "Edit2", "BitBtn1",
                                      "BitBtn2",   "Edit3", "Edit4", "ComboBox1"};
    auto reversed = [](QStringList list) {
        std::reverse(list.begin(), list.end());
        return list;
    };
    QTest::newRow("pipe forwards") << 0 << false << withThird;
    QTest::newRow("pipe backwards") << 0 << true << reversed(withThird);
    QTest::newRow("channel forwards") << 1 << false << withoutThird;
    QTest::newRow("channel backwards") << 1 << true << reversed(withoutThird);
    QTest::newRow("plate forwards") << 4 << false << withThird;
    QTest::newRow("round bar backwards") << 5 << true << reversed(withoutThird);
}

void TestForm::focusChain()
{
    QFETCH(int, kind);
    QFETCH(bool, backwards);
    QFETCH(QStringList, chain);
    showAndActivate();
    selectKind(kind);
    QWidget *start = form->findChild<QWidget *>(chain.first());
    start->setFocus();
    QCOMPARE(QApplication::focusWidget()->objectName(), chain.first());
    for (qsizetype i = 1; i < chain.size(); ++i) {
        // The key goes to whichever control has the focus now, so each step builds on the one
        // before, and the first wrong control ends the test. Going backwards needs Shift as well,
        // as a keyboard sends it.
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain[i]);
    }
}

void TestForm::exitButtonAndCloseBoxCloseTheWindow_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("exit button") << true;
    QTest::newRow("close box") << false;
}

// Both ways must give the same end: the window hidden, no box left open and the result untouched.
// close() returns false if the window refuses to close, so that case fails directly.
void TestForm::exitButtonAndCloseBoxCloseTheWindow()
{
    QFETCH(bool, byButton);
    showAndActivate();
    if (byButton)
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    else
        QVERIFY(form->close());
    QVERIFY(!form->isVisible());
    // Closing asks nothing and computes nothing.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
}

// The plate of 10 by 2000 by 1000 weighs 157.000 at a factor of 1, so a factor of one half gives
// 78.500. The result is written with a point in German too; only the input follows the locale.
void TestForm::decimalSeparatorFollowsLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("result");
    QTest::newRow("chinese") << QLocale(QLocale::Chinese, QLocale::China) << "0.5"
                             << "78.500";
    QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << "0,5"
                            << "78.500";
    QTest::newRow("german refuses point") << QLocale(QLocale::German, QLocale::Germany) << "0.5"
                                          << "请检查你输入的数据!!";
}

void TestForm::decimalSeparatorFollowsLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, factor);
    QFETCH(QString, result);
    form->setLocale(locale);
    selectKind(4);
    form->Edit2->setText(factor);
    form->Edit3->setText(QStringLiteral("10"));
    form->Edit4->setText(QStringLiteral("2000"));
    form->Edit5->setText(QStringLiteral("1000"));
    std::shared_ptr<BoxSeen> seen;
    // Armed before the click, because the box's text is read as soon as click() returns. In the
    // other rows seen stays null, and the comparison then takes the text of Edit1.
    if (result == QStringLiteral("请检查你输入的数据!!"))
        seen = dismissNextBox();
    form->BitBtn1->click();
    QCOMPARE(seen ? seen->text : form->Edit1->text(), result);
}

void TestForm::defaultFactorIsANumberInTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("factor");
    QTest::newRow("chinese") << QLocale(QLocale::Chinese, QLocale::China) << "1.0";
    QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << "1,0";
}

// The factor the program writes itself must convert: at start, after every
// kind change, and after a change of locale if the user has not touched it.
void TestForm::defaultFactorIsANumberInTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, factor);
    // A default-constructed QLocale is a copy of the current default, so it has to be taken before
    // setDefault(). The default is put back as soon as the form is made, so that only this form
    // starts in the row's locale.
    const QLocale before;
    QLocale::setDefault(locale);
    form = std::make_unique<TQuelmForm>();
    QLocale::setDefault(before);
    QCOMPARE(form->Edit2->text(), factor);
    typePipe();
    form->BitBtn1->click();
    QCOMPARE(form->Edit1->text(), QStringLiteral("70.285"));

    selectKind(4);
    QCOMPARE(form->Edit2->text(), factor);
    form->Edit3->setText(QStringLiteral("10"));
    form->Edit4->setText(QStringLiteral("2000"));
    form->Edit5->setText(QStringLiteral("1000"));
    form->BitBtn1->click();
    QCOMPARE(form->Edit1->text(), QStringLiteral("157.000"));

    // From and back to the other separator.
    const QLocale other = factor.contains(QLatin1Char(',')) ? QLocale(QLocale::Chinese, QLocale::China)
                                                            : QLocale(QLocale::German, QLocale::Germany);
    form->setLocale(other);
    // Makes sure that the change of locale really rewrote the factor; without it the return below
    // could pass with a field that never changed.
    QVERIFY(form->Edit2->text() != factor);
    form->BitBtn1->click();
    QCOMPARE(form->Edit1->text(), QStringLiteral("157.000"));
    form->setLocale(locale);
    QCOMPARE(form->Edit2->text(), factor);
    // A factor the user typed stays as it is.
    form->Edit2->setText(QStringLiteral("2"));
    form->setLocale(other);
    QCOMPARE(form->Edit2->text(), QStringLiteral("2"));
}

// The window is made with its font standing in for the application's: the
// application's is back afterwards, and follows the desktop's fonts again.
void TestForm::applicationFontOnlyLentWhileMade()
{
    const QFont before = QGuiApplication::font();
    form = std::make_unique<TQuelmForm>();
    // If both fonts were equal, the next comparison would hold even when the application's font
    // had been left replaced.
    QVERIFY(form->font() != before);
    QCOMPARE(QGuiApplication::font(), before);

    // Puts the window's font in place as the application's on purpose, so that there is something
    // to undo. The ThemeChange event is then sent straight to the form, and its handling must
    // bring back the desktop's general font before sendEvent() returns.
    QGuiApplication::setFont(form->font());
    QEvent themeChange(QEvent::ThemeChange);
    QCoreApplication::sendEvent(form.get(), &themeChange);
    QCOMPARE(QGuiApplication::font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

MIVOSK_FORM_TEST_MAIN(TestForm)

#include "tst_form.moc"
