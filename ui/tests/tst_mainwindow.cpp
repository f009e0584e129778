// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The main window on the offscreen platform: its initial state, kind
// switching, the keyboard, the message boxes and closing.

#include "application.h"
#include "controls.h"
#include "Main.h"
#include "messages.h"
#include "placement.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QBackingStore>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

// Filled in by dismissNextBox while a message box is open. The members start from values that mean
// nothing was seen, so a title that is still empty after a wait tells a test that no box has been
// recorded yet.
struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    // True only when the box has a single button that serves both Enter and Escape.
    bool okIsDefaultAndEscape = false;
    bool modal = false;
    // Kept as raw flags, so that boxesCanOnlyBeClosed can ask for the close, minimise, maximise
    // and help buttons one by one.
    Qt::WindowFlags flags;
    int width = 0;
};

// Arms a check of the next modal message box: records what it shows and
// dismisses it with its escape button.
std::shared_ptr<BoxSeen> dismissNextBox()
{
    // Shared between the caller and the timer's lambda: the caller reads it after the box is gone,
    // and the lambda may still hold it when a test has returned early.
    auto record = std::make_shared<BoxSeen>();
    // A zero timer fires once an event loop runs. A modal box that blocks its caller runs a loop
    // of its own, so the check must be armed before the action that opens such a box; armed later,
    // it would come too late and the action would not return.
    QTimer::singleShot(0, [record] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A failed check here leaves the lambda, not the test; the record then keeps its initial
        // values, which the test's own comparisons report.
        QVERIFY2(box, "no message box is open");
        record->title = box->windowTitle();
        record->text = box->text();
        record->icon = box->icon();
        for (QAbstractButton *button : box->buttons())
            record->buttons << button->text();
        // The size is tested first, so index 0 is read only when a button exists.
        record->okIsDefaultAndEscape = box->buttons().size() == 1 && box->defaultButton() == box->buttons()[0] &&
                                       box->escapeButton() == box->buttons()[0];
        record->modal = box->windowModality() == Qt::ApplicationModal;
        record->flags = box->windowFlags();
        record->width = box->width();
        // Clicked last, after everything has been read from the box. The click ends the box, and
        // the code that opened it carries on from there.
        box->escapeButton()->click();
    });
    return record;
}

// Throws from its event handler, as a faulty handler would.
class ThrowingObject : public QObject {
public:
    // Only QEvent::User throws, so a test chooses the moment by sending that event itself. Other
    // events go to QObject, which keeps creation and destruction of the object undisturbed.
    bool event(QEvent *event) override
    {
        // The text is Chinese on purpose of the comparison: the tests expect it in the box as the
        // same characters with a full stop added, which also covers the conversion from the
        // exception's bytes.
        if (event->type() == QEvent::User)
            throw std::runtime_error("测试错误");
        return QObject::event(event);
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot's _data
// function first to build its table. For every row it runs init, the test and cleanup, so each row
// starts from a new form and needs nothing from the row before. What does outlive a row is
// application-wide, such as the clipboard and the default locale.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds init, cleanup and the _data functions by name; renamed, they would run as
    // tests of their own or leave a test without its table.
    void init();
    void cleanup();

    void initialState();
    void controlGeometry_data();
    void controlGeometry();
    void controlsFitAndDoNotOverlap_data();
    void controlsFitAndDoNotOverlap();
    void frameEdgesAreDrawn_data();
    void frameEdgesAreDrawn();
    void opensCentredWithFocusOnKindList();
    void centredCornerFormula_data();
    void centredCornerFormula();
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
    void focusShownAndEnterTargetLooksDefault();
    void escapeDoesNothing();
    void keysOnOpenKindListOnlyCloseIt_data();
    void keysOnOpenKindListOnlyCloseIt();
    void focusChain_data();
    void focusChain();
    void tabSelectsWholeText();
    void failureBox();
    void pastesAreWhatTheFieldShows_data();
    void pastesAreWhatTheFieldShows();
    void keyPastTheLimitIsRefused();
    void boxesCanOnlyBeClosed();
    void fullStopRule_data();
    void fullStopRule();
    void errorBoxForEscapingException();
    void exitButtonAndCloseBoxCloseTheWindow_data();
    void exitButtonAndCloseBoxCloseTheWindow();
    void accessibleNames_data();
    void accessibleNames();
    void accessibleRoles_data();
    void accessibleRoles();
    void fieldsAreReadWhole_data();
    void fieldsAreReadWhole();
    void resultIsAnnounced_data();
    void resultIsAnnounced();
    void decimalSeparatorFollowsLocale_data();
    void decimalSeparatorFollowsLocale();
    void everyCharacterHasAGlyph_data();
    void everyCharacterHasAGlyph();
    void defaultFactorIsANumberInTheLocale_data();
    void defaultFactorIsANumberInTheLocale();

private:
    // These helpers stand outside the slots section, as Qt Test would otherwise run those without
    // parameters as tests.
    void showAndActivate();
    void selectKind(int kind);
    void typePipe();

    // Owned for the length of one row: made in init, destroyed in cleanup.
    // defaultFactorIsANumberInTheLocale replaces it halfway, which destroys the form that init
    // made.
    std::unique_ptr<TQuelmForm> form;
};

void TestMainWindow::init() { form = std::make_unique<TQuelmForm>(); }

void TestMainWindow::cleanup() { form.reset(); }

// Focus and key tests need an active window, since QApplication::focusWidget gives nothing useful
// without one. The wait is bounded; a failure is recorded and returns from this helper, not from
// the test that called it.
void TestMainWindow::showAndActivate()
{
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

// As the user would: the list's current entry changes.
void TestMainWindow::selectKind(int kind) { form->ComboBox1->setCurrentIndex(kind); }

// A tube that weighs 70.285 kg.
void TestMainWindow::typePipe()
{
    // With the factor 1.0 this gives pi x (100 - 5) x 5 x 6000 mm3, about 8.954 million, and at
    // 7.85 g/cm3 the 70.285 kg that the Enter tests expect. It fills only the three measures, so
    // Edit1 still holds 0 until something calculates.
    form->Edit3->setText(QStringLiteral("100"));
    form->Edit4->setText(QStringLiteral("5"));
    form->Edit5->setText(QStringLiteral("6000"));
}

void TestMainWindow::initialState()
{
    QCOMPARE(form->objectName(), QStringLiteral("QuelmForm"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Mivosk"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Mivosk"));
    QCOMPARE(form->ComboBox1->currentIndex(), 0);
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("管  子"));
    // The order matters as much as the words: the other tests select a kind by its index here,
    // with 0 the tube, 1 the channel, 4 the plate and 5 the round bar. The two-character names
    // have two blanks between their characters.
    const QStringList kinds = {QStringLiteral("管  子"), QStringLiteral("槽  钢"), QStringLiteral("工字钢"),
                               QStringLiteral("角  钢"), QStringLiteral("钢  板"), QStringLiteral("圆  钢")};
    QCOMPARE(form->ComboBox1->count(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i)
        QCOMPARE(form->ComboBox1->itemText(i), kinds[i]);
    // With an editable list the user could type a kind that has no index.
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
    // The default button is the one that Enter presses from an edit field, so it must be Calculate
    // before any button has had the focus.
    QVERIFY(form->BitBtn1->isDefault());
    QVERIFY(!form->BitBtn2->isDefault());
    QVERIFY(!form->BitBtn1->icon().isNull());
    QVERIFY(!form->BitBtn2->icon().isNull());

    for (QLineEdit *edit : {form->Edit3, form->Edit4, form->Edit5, form->Edit1})
        QCOMPARE(edit->text(), QStringLiteral("0"));
    QCOMPARE(form->Edit2->text(), QStringLiteral("1.0"));
    // isHidden rather than isVisible: the form has not been shown here, so isVisible would be
    // false for every child, while isHidden tells whether the control itself was hidden.
    QVERIFY(!form->Label3->isHidden());
    QVERIFY(!form->Edit5->isHidden());

    // The Chinese face names resolve to installed substitutes.
    QVERIFY(QFont::substitutes(QStringLiteral("楷体_GB2312"))
                .contains(QFontInfo(form->font()).family(), Qt::CaseInsensitive));
    // QFontInfo names the family that is really used, whereas QFont::family would repeat the
    // requested name. The check passes when that family is among the registered substitutes,
    // whatever its letter case.
    QVERIFY(QFont::substitutes(QStringLiteral("楷体_GB2312"))
                .contains(QFontInfo(form->StaticText6->font()).family(), Qt::CaseInsensitive));
    QVERIFY(QFont::substitutes(QStringLiteral("黑体"))
                .contains(QFontInfo(form->StaticText4->font()).family(), Qt::CaseInsensitive));

    // Equal minimum and maximum sizes fix the size of the window, which is why it offers no
    // maximise button but may still be minimised.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);

    // The help picture keeps its 261 x 85 pixels and is stretched over its
    // control.
    QCOMPARE(form->Image1->pixmap().size(), QSize(261, 85));
    QVERIFY(form->Image1->hasScaledContents());
}

// Design geometry at a text height of 16; every length scales by the
// measured text height of the window font over 16.
void TestMainWindow::controlGeometry_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("design");
    // True for captions, whose size comes from their text and font; for them the design width and
    // height are not compared, only the position.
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
    QTest::newRow("Image1") << "Image1" << QRect(4, 18, 263, 96) << false;
    QTest::newRow("StaticText4") << "StaticText4" << QRect(284, 23, 100, 20) << true;
    QTest::newRow("StaticText5") << "StaticText5" << QRect(297, 56, 74, 18) << true;
    QTest::newRow("StaticText6") << "StaticText6" << QRect(281, 85, 109, 17) << true;
}

void TestMainWindow::controlGeometry()
{
    QFETCH(QString, control);
    QFETCH(QRect, design);
    QFETCH(bool, sizesToText);
    // The height of the font really in use, so the expected numbers follow whichever substitute
    // face is installed.
    const int textHeight = QFontMetrics(form->font()).height();
    // Adding 8 before the integer division rounds to the nearest pixel. At a text height of 20 the
    // window's 395 x 340 becomes 7908 / 16 = 494 by 6808 / 16 = 425; at 16 every length stays as
    // designed.
    auto scaled = [textHeight](int length) { return (length * textHeight + 8) / 16; };
    QCOMPARE(form->size(), QSize(scaled(395), scaled(340)));

    auto *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget);
    const QPoint designPosition(scaled(design.left()), scaled(design.top()));
    // On a fractional scale a control whose frame the style draws may move
    // by up to two pixels, so that its frame is not cut (frameEdgesAreDrawn).
    const qreal ratio = form->devicePixelRatioF();
    // Fields, the kind list and the buttons get their frame from the style. The panel, the group
    // box and the captions do not count here and must be at the exact place on every scale.
    const bool styleFramed =
        qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget) || qobject_cast<QPushButton *>(widget);
    // On a whole ratio such as 1 or 2 each logical pixel edge is also a device pixel edge, so no
    // frame can be cut and no shift is accepted.
    if (ratio == std::floor(ratio) || !styleFramed) {
        QCOMPARE(widget->pos(), designPosition);
    } else {
        const QPoint shift = widget->pos() - designPosition;
        QVERIFY2(std::abs(shift.x()) <= 2 && std::abs(shift.y()) <= 2,
                 qPrintable(QStringLiteral("moved by %1, %2").arg(shift.x()).arg(shift.y())));
    }
    // Three cases: captions are as large as their text asks, fields have the design width but may
    // be taller, and the rest match the design in both directions.
    if (sizesToText) {
        QCOMPARE(widget->size(), widget->sizeHint());
    } else if (qobject_cast<QLineEdit *>(widget)) {
        QCOMPARE(widget->width(), scaled(design.width()));
        // A substitute face may need more height than the design gives. The field then grows,
        // because text cut at the top or bottom would be worse than a field a little taller than
        // drawn.
        QVERIFY(widget->height() >= scaled(design.height()));
        QVERIFY(widget->height() >= widget->sizeHint().height());
    } else {
        QCOMPARE(widget->size(), QSize(scaled(design.width()), scaled(design.height())));
    }
}

void TestMainWindow::controlsFitAndDoNotOverlap_data()
{
    QTest::addColumn<int>("kind");
    // One row for each entry of the kind list, since a change of kind changes captions and hides
    // or shows the third field, and with that which controls could collide.
    for (int kind = 0; kind < 6; ++kind)
        QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(kind))) << kind;
}

void TestMainWindow::controlsFitAndDoNotOverlap()
{
    QFETCH(int, kind);
    showAndActivate();
    selectKind(kind);
    // The three containers are checked one level deep each, so a control is compared with its
    // siblings, whose geometry uses the same coordinates. The casts give the list one element
    // type.
    for (QWidget *container : {static_cast<QWidget *>(form.get()), static_cast<QWidget *>(form->Panel1),
                               static_cast<QWidget *>(form->GroupBox1)}) {
        const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            // Hidden controls take up no room: with the kinds that have two fields, Label3 and
            // Edit5 may lie under anything. Widgets without an object name are not part of the
            // design and are passed over.
            if (child->isHidden() || child->objectName().isEmpty())
                continue;
            // geometry() is in the parent's coordinates and rect() starts at 0, 0, so the two can
            // be compared directly.
            QVERIFY2(container->rect().contains(child->geometry()), qPrintable(child->objectName()));
            // Captions of buttons and list entries are not cut off.
            if (qobject_cast<QPushButton *>(child) || qobject_cast<QComboBox *>(child))
                QVERIFY2(child->width() >= child->sizeHint().width() &&
                             child->height() >= child->minimumSizeHint().height(),
                         qPrintable(child->objectName()));
            // The help picture is a label too, but it is stretched to its control, so its size
            // hint says nothing about how it should fit.
            if (auto *label = qobject_cast<QLabel *>(child); label && !label->hasScaledContents())
                QVERIFY2(label->size() == label->sizeHint(), qPrintable(child->objectName()));
            for (QWidget *other : children) {
                if (other == child || other->isHidden() || other->objectName().isEmpty())
                    continue;
                // Controls may touch without overlapping. Panel1, by design from 2 to 214 in
                // height, and GroupBox1, which starts at 216, pass this check.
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
void TestMainWindow::frameEdgesAreDrawn_data()
{
    // The window's own bevels are a dark and a light line; the style draws
    // the other frames with one line that shows against both sides.
    QTest::addColumn<QString>("control");
    // How many lines the frame has, which sets how deep frameEdgesAreDrawn looks for ink and from
    // where it takes the colour of the control's inside.
    QTest::addColumn<int>("lines");
    QTest::newRow("Panel1") << "Panel1" << 2;
    QTest::newRow("GroupBox1") << "GroupBox1" << 2;
    for (const char *control : {"ComboBox1", "Edit2", "Edit1", "Edit3", "Edit4", "Edit5", "BitBtn1", "BitBtn2"})
        QTest::newRow(control) << control << 1;
}

void TestMainWindow::frameEdgesAreDrawn()
{
    QFETCH(QString, control);
    QFETCH(int, lines);
    showAndActivate();
    // repaint draws at once, unlike update, so the backing store holds the finished window when it
    // is read in the next lines.
    form->repaint();
    QPaintDevice *device = form->backingStore()->paintDevice();
    // The cast to QImage below is valid only for a raster backing store; on any other device the
    // test ends here.
    QCOMPARE(device->devType(), int(QInternal::Image));
    // copy() makes the pixels independent of the backing store, so later painting cannot change
    // them under the measurement.
    const QImage drawn = static_cast<QImage *>(device)->copy();
    const qreal ratio = form->devicePixelRatioF();
    // Confirms that one logical pixel is ratio device pixels in the image, on which every
    // coordinate below rests.
    QCOMPARE(drawn.size(), (QSizeF(form->size()) * ratio).toSize());

    auto *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget);
    // mapTo adds up the offsets of the parents, because most of these controls sit inside the
    // panel and the image is that of the whole window.
    QRect frame(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
    // A group box's frame runs through the middle of its title.
    if (qobject_cast<QGroupBox *>(widget))
        frame.setTop(frame.top() + QFontMetrics(widget->font()).height() / 2);
    // In device pixels and not yet rounded: a control at x = 81 starts at 121.5 on a scale of 1.5,
    // which is the case where a line may fall between two pixels.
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
        // Names the edge and the place on it, and later gathers the colours that were met, for the
        // failure message.
        QString where;
        QPoint outside;
        // The step of one device pixel from the outside toward the middle of the control.
        QPoint inward;
        // The sum of the line shares over the depth of the frame.
        int ink = 0;
    };
    // With 240 outside and 255 inside, a pixel of 100 lies 140 below the range and counts 140,
    // while 245 lies between the two and counts 0. A mere blend of the two sides is therefore not
    // taken for a line. The strongest of the three colour channels decides, so a coloured line
    // counts as well as a grey one.
    auto lineShare = [](QRgb pixel, QRgb outside, QRgb inside) {
        auto beyond = [](int value, int a, int b) {
            return std::max({0, std::min(a, b) - value, value - std::max(a, b)});
        };
        return std::max({beyond(qRed(pixel), qRed(outside), qRed(inside)),
                         beyond(qGreen(pixel), qGreen(outside), qGreen(inside)),
                         beyond(qBlue(pixel), qBlue(outside), qBlue(inside))});
    };
    // QRectF::right and bottom are the left or top plus the size, unlike those of QRect, which are
    // one less. So right and bottom are already the first pixels outside, while on the other two
    // sides that pixel is left - 1 and top - 1.
    const int left = qRound(exact.left()), right = qRound(exact.right());
    const int top = qRound(exact.top()), bottom = qRound(exact.bottom());
    // For one line this is 2 pixels deep at a ratio of 1 and 3 at a ratio of 2; for two lines at
    // 1.5 it is 3.75, rounded up to 4.
    const int frameDepth = int(std::ceil((lines + 0.5) * ratio));
    // Deeper than the frame, so that the sample is the control's filling: 3 pixels for one line at
    // a ratio of 1, 6 for two lines at 1.5. A sample on the line itself would widen the range and
    // hide the line's ink.
    const int insideDepth = int(std::ceil((lines + 2) * ratio));
    QList<Crossing> crossings;
    for (const double along : {0.25, 0.5, 0.75}) {
        const int x = int(exact.left() + along * exact.width());
        const int y = int(exact.top() + along * exact.height());
        const QString at = QStringLiteral(" edge at %1").arg(along);
        // Four edges at three places make twelve crossings, each with its own start and direction,
        // so one loop can measure them alike.
        crossings << Crossing{"top" + at, {x, top - 1}, {0, 1}} << Crossing{"bottom" + at, {x, bottom}, {0, -1}}
                  << Crossing{"left" + at, {left - 1, y}, {1, 0}} << Crossing{"right" + at, {right, y}, {-1, 0}};
    }
    QList<int> inks;
    for (Crossing &crossing : crossings) {
        const QRgb outside = drawn.pixel(crossing.outside);
        const QRgb inside = drawn.pixel(crossing.outside + crossing.inward * insideDepth);
        QStringList seen{QColor(outside).name()};
        // Starts at 1 because depth 0 is the outside pixel itself, which serves as the reference.
        for (int depth = 1; depth <= frameDepth; ++depth) {
            const QRgb pixel = drawn.pixel(crossing.outside + crossing.inward * depth);
            crossing.ink += lineShare(pixel, outside, inside);
            seen << QColor(pixel).name();
        }
        crossing.where += QStringLiteral(" (%1, inside %2)").arg(seen.join(QLatin1Char(' ')), QColor(inside).name());
        inks << crossing.ink;
    }
    // Edges drawn in other colours by design (light and dark bevels) stay
    // within a factor of two of the typical one; a cut line does not.
    std::sort(inks.begin(), inks.end());
    // The upper middle of the twelve sorted values. A median is not pulled down by a few cut
    // edges, which an average would be, so those edges still stand out against it.
    const int typical = inks[inks.size() / 2];
    // Without this floor a control with no frame at all would have a typical ink of 0, and every
    // crossing would pass the comparison below.
    QVERIFY2(typical >= 16, "no frame drawn");
    for (const Crossing &crossing : crossings) {
        // If the typical ink is 140, an edge needs at least 70. The failure text lists the colours
        // from the outside inward, which shows whether a line is missing or only faint.
        QVERIFY2(2 * crossing.ink >= typical, qPrintable(QStringLiteral("%1: ink %2, where it is typically %3")
                                                             .arg(crossing.where)
                                                             .arg(crossing.ink)
                                                             .arg(typical)));
    }
}

void TestMainWindow::opensCentredWithFocusOnKindList()
{
    showAndActivate();
    // The virtual geometry spans all screens of the desktop, so with several screens the middle is
    // that of the whole and not of the first screen.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    // The frame counts too: the window is centred with its title bar and borders, not by its
    // contents.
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
void TestMainWindow::centredCornerFormula_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSizeF>("outer");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPointF>("corner");

    const QRect screen(0, 0, 1280, 1024);
    QTest::newRow("even remainder") << screen << QSizeF(446, 404) << 1.0 << QPointF(417, 310);
    QTest::newRow("odd remainder, half toward zero") << screen << QSizeF(447, 405) << 1.0 << QPointF(416, 309);
    // On y, 512 - 350.5 = 161.5 logical pixels are 323 device pixels; half of that is 161.5, cut
    // to 161, which is 80.5 logical. On x the remainder is even and gives 122.
    QTest::newRow("frame of half a logical pixel at scale 2")
        << QRect(0, 0, 640, 512) << QSizeF(396, 350.5) << 2.0 << QPointF(122, 80.5);
    // The same with the half on x: 243.5 logical pixels are 487 device pixels, half is 243 after
    // the cut, and that is 121.5 logical.
    QTest::newRow("odd device remainder at scale 2")
        << QRect(0, 0, 640, 512) << QSizeF(396.5, 350) << 2.0 << QPointF(121.5, 81);
    // Here the cut falls on y: 683 - 361 = 322 logical pixels are 483 device pixels, half is 241
    // after the cut, and 241 / 1.5 = 160.666667.
    QTest::newRow("scale 1.5") << QRect(0, 0, 853, 683) << QSizeF(397, 361) << 1.5 << QPointF(228, 160.666667);
    // The area's own corner is added at the end: 1280 + (1920 - 446) / 2 = 2017.
    QTest::newRow("second screen's area")
        << QRect(1280, 0, 1920, 1080) << QSizeF(446, 404) << 1.0 << QPointF(2017, 338);
    // Halving the negative remainder would put the title bar off the screen, so the corner stays
    // at that of the area.
    QTest::newRow("larger than the area") << QRect(0, 0, 400, 300) << QSizeF(446, 404) << 1.0 << QPointF(0, 0);
}

void TestMainWindow::centredCornerFormula()
{
    QFETCH(QRect, area);
    QFETCH(QSizeF, outer);
    QFETCH(qreal, ratio);
    QFETCH(QPointF, corner);
    const QPointF got = centredCorner(area, outer, ratio);
    // Compared with a tolerance, as a corner such as 241 / 1.5 has no exact decimal to write in
    // the table.
    QVERIFY2(qAbs(got.x() - corner.x()) < 1e-5 && qAbs(got.y() - corner.y()) < 1e-5,
             qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
}

void TestMainWindow::kindSwitching_data()
{
    // The starting kind matters, because a hidden third field keeps what the kind before it left
    // there: coming from the plate Label3 still reads 宽度, coming from the tube 长度.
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

void TestMainWindow::kindSwitching()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, thirdShown);
    QFETCH(QString, label1);
    QFETCH(QString, label2);
    QFETCH(QString, label3);
    QFETCH(QString, edit5);

    selectKind(from);
    // Marks every field, so that after the switch a reset field can be told from one left alone.
    // Edit5 still reads typed when the new kind hides it, while the other four go back to their
    // defaults.
    for (QLineEdit *edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4, form->Edit5})
        edit->setText(QStringLiteral("typed"));

    selectKind(to);

    // The form is not shown in this test, so isHidden is asked, not isVisible.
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

void TestMainWindow::thirdFieldGoneAfterRoundTrip()
{
    form->Edit5->setText(QStringLiteral("6000"));
    // The round bar hides the third field without clearing it; it is the way back to the tube that
    // resets it to 0. A length typed before is thus gone after the round trip, even though it was
    // still there in between.
    selectKind(5);
    QCOMPARE(form->Edit5->text(), QStringLiteral("6000"));
    selectKind(0);
    QCOMPARE(form->Edit5->text(), QStringLiteral("0"));
    QVERIFY(!form->Edit5->isHidden());
}

void TestMainWindow::untouchedPanelAfterSwitch_data()
{
    QTest::addColumn<int>("kind");
    // The kinds that compute from measures give 0.000 for zeros. Channel, I-beam and angle take a
    // designation in the first field, and 0 is none, so they answer with 无此规格 in the result field
    // and open no box.
    QTest::addColumn<QString>("result");
    QTest::newRow("pipe") << 0 << "0.000";
    QTest::newRow("channel") << 1 << "无此规格";
    QTest::newRow("ibeam") << 2 << "无此规格";
    QTest::newRow("angle") << 3 << "无此规格";
    QTest::newRow("plate") << 4 << "0.000";
    QTest::newRow("round bar") << 5 << "0.000";
}

void TestMainWindow::untouchedPanelAfterSwitch()
{
    QFETCH(int, kind);
    QFETCH(QString, result);
    // Selecting the current entry again changes nothing, and a new form already stands at 0. The
    // tube is therefore reached by way of the plate, so that each row has gone through a real
    // change of kind.
    selectKind(kind == 0 ? 4 : 0);
    selectKind(kind);
    form->BitBtn1->click();
    QCOMPARE(form->Edit1->text(), result);
}

void TestMainWindow::enterInEditFieldCalculates_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    // Edit1, which receives the result, is in the list as well: Enter there calculates like
    // anywhere else and overwrites its text.
    for (const char *field : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"})
        QTest::newRow(field) << QString::fromLatin1(field) << int(Qt::Key_Return);
    QTest::newRow("Edit4 keypad Enter") << "Edit4" << int(Qt::Key_Enter);
}

void TestMainWindow::enterInEditFieldCalculates()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    showAndActivate();
    typePipe();
    auto *edit = form->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus();
    // Key_Enter is the key of the numeric pad and arrives with the keypad modifier on a real
    // keyboard. Since other modifiers make Enter do nothing, this row makes sure that the keypad
    // one is not treated like them.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(edit, Qt::Key(key), modifiers);
    QCOMPARE(form->Edit1->text(), QStringLiteral("70.285"));
}

void TestMainWindow::enterWithModifierDoesNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::KeyboardModifier>("modifier");
    QTest::addColumn<int>("key");
    // Three controls, three modifiers and both Enter keys make eighteen rows. They cover a field,
    // where Enter acts through the form, and both buttons, where it acts on the button.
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
void TestMainWindow::enterWithModifierDoesNothing()
{
    QFETCH(QString, control);
    QFETCH(Qt::KeyboardModifier, modifier);
    QFETCH(int, key);
    showAndActivate();
    typePipe();
    auto *target = form->findChild<QWidget *>(control);
    target->setFocus();
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    // The keypad flag is added to the modifier under test, as a real keyboard sends both for Shift
    // with the keypad's Enter.
    QTest::keyClick(target, Qt::Key(key), modifier | keypad);
    // Two checks serve all three controls: a working Exit would have closed the window, and a
    // calculation would have replaced the 0 with 70.285.
    QVERIFY(form->isVisible());
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
}

void TestMainWindow::enterOnButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<QString>("result");
    QTest::newRow("calculate") << "BitBtn1" << int(Qt::Key_Return) << true << "70.285";
    QTest::newRow("calculate keypad") << "BitBtn1" << int(Qt::Key_Enter) << true << "70.285";
    // The tube is filled in here too, so the 0 proves that Enter on Exit closes the window without
    // also pressing Calculate.
    QTest::newRow("exit") << "BitBtn2" << int(Qt::Key_Return) << false << "0";
    QTest::newRow("exit keypad") << "BitBtn2" << int(Qt::Key_Enter) << false << "0";
}

void TestMainWindow::enterOnButtons()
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
    QCOMPARE(form->Edit1->text(), result);
}

void TestMainWindow::focusShownAndEnterTargetLooksDefault()
{
    showAndActivate();
    // Moves the focus and returns pictures of both buttons. The rest of the test compares such
    // pictures, so it holds for any style as long as the states look different from each other.
    auto look = [this](QWidget *focus) {
        focus->setFocus();
        return std::pair{form->BitBtn1->grab().toImage(), form->BitBtn2->grab().toImage()};
    };
    // The reference pair: with the focus in a field, Calculate is the default button and Exit is
    // plain.
    const auto [calculateAsDefault, exitPlain] = look(form->Edit2);
    QCOMPARE(QApplication::focusWidget(), form->Edit2);
    QVERIFY(form->BitBtn1->isDefault());
    // Calculate gains the focus mark in addition to its default look, and Exit must not change at
    // all.
    const auto [calculateFocused, exitStill] = look(form->BitBtn1);
    QVERIFY2(calculateFocused != calculateAsDefault, "the focus on the default button cannot be seen");
    QCOMPARE(exitStill, exitPlain);
    // Enter now presses Exit, which alone looks like the default button.
    const auto [calculateNow, exitFocused] = look(form->BitBtn2);
    QVERIFY(form->BitBtn2->isDefault());
    QVERIFY(!form->BitBtn1->isDefault());
    QVERIFY(exitFocused != exitPlain);
    // With the focus on Exit, Calculate must look neither default nor focused; otherwise two
    // buttons would seem to answer Enter.
    QVERIFY(calculateNow != calculateAsDefault);
    QVERIFY(calculateNow != calculateFocused);
    // Back in a field both buttons must match the reference pixel for pixel, so nothing of the
    // moved default may remain.
    const auto [calculateAgain, exitAgain] = look(form->Edit3);
    QCOMPARE(calculateAgain, calculateAsDefault);
    QCOMPARE(exitAgain, exitPlain);
}

void TestMainWindow::escapeDoesNothing()
{
    showAndActivate();
    // One control of each sort, as each handles keys in its own way. The kind list is closed here;
    // Escape on the open list is tested in keysOnOpenKindListOnlyCloseIt.
    for (QWidget *widget : {static_cast<QWidget *>(form->Edit3), static_cast<QWidget *>(form->BitBtn2),
                            static_cast<QWidget *>(form->ComboBox1)}) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
    }
    QVERIFY(form->isVisible());
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(form->ComboBox1->currentIndex(), 0);
}

void TestMainWindow::keysOnOpenKindListOnlyCloseIt_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("escape") << int(Qt::Key_Escape);
}

void TestMainWindow::keysOnOpenKindListOnlyCloseIt()
{
    QFETCH(int, key);
    showAndActivate();
    form->ComboBox1->showPopup();
    QAbstractItemView *list = form->ComboBox1->view();
    // Opening and closing the list may take some time, so both are waited for rather than assumed.
    QVERIFY(QTest::qWaitFor([list] { return list->isVisible(); }));
    // The key goes to the list, which has the keyboard while it is open. It must be used up there
    // and not reach the form as well, where Enter would calculate.
    QTest::keyClick(list, Qt::Key(key));
    QVERIFY(QTest::qWaitFor([list] { return !list->isVisible(); }));
    // Calculate would have written 0.000 for the untouched tube.
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
    QVERIFY(form->isVisible());
    QCOMPARE(form->ComboBox1->currentIndex(), 0);
}

void TestMainWindow::focusChain_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("chain");
    // The loop is written with ComboBox1 at both ends, so one list also proves that Tab comes
    // round again, and its reverse is a valid path for Shift+Tab. Note that the buttons come
    // before Edit3.
    const QStringList withThird = {"ComboBox1", "Edit1", "Edit2", "BitBtn1",  "BitBtn2",
                                   "Edit3",     "Edit4", "Edit5", "ComboBox1"};
    // For the kinds with two fields the hidden Edit5 is left out of the round.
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

void TestMainWindow::focusChain()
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
        // Each key goes to the control that has the focus at that moment, so a wrong step is
        // reported at once with the name of the control that was reached. Shift+Tab arrives as
        // Backtab with the Shift modifier.
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), chain[i]);
    }
}

void TestMainWindow::tabSelectsWholeText()
{
    showAndActivate();
    form->Edit2->setText(QStringLiteral("2.5"));
    // Starts one control before Edit2 so that the focus arrives there by Tab; the selection
    // depends on the way the focus comes.
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Edit2);
    QCOMPARE(form->Edit2->selectedText(), QStringLiteral("2.5"));
    QTest::keyClick(form->Edit2, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(form->Edit1->selectedText(), QStringLiteral("0"));
}

void TestMainWindow::failureBox()
{
    showAndActivate();
    selectKind(1);
    // A marker in the result field: the failure must leave the earlier result as it was, just like
    // the two inputs.
    form->Edit1->setText(QStringLiteral("earlier"));
    form->Edit3->setText(QStringLiteral("20a"));
    // The designation 20a is valid, so the failure comes from the length alone.
    form->Edit4->setText(QStringLiteral("abc"));
    // Armed before Enter, because the box opens inside keyClick and holds it up until the box has
    // been dismissed.
    const auto seen = dismissNextBox();
    QTest::keyClick(form->Edit4, Qt::Key_Return);

    QCOMPARE(seen->title, QStringLiteral("Mivosk"));
    QCOMPARE(seen->text, QStringLiteral("请检查你输入的数据!!"));
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(seen->okIsDefaultAndEscape);
    QVERIFY(seen->modal);
    QCOMPARE(form->Edit1->text(), QStringLiteral("earlier"));
    QCOMPARE(form->Edit3->text(), QStringLiteral("20a"));
    QCOMPARE(form->Edit4->text(), QStringLiteral("abc"));
}

// The three ways by which text can enter a field other than by typing. Each has its own path in
// the switch below, but all of them are held to the same rules.
enum class PasteRoute { Shortcut, ContextMenu, Drop };

void TestMainWindow::pastesAreWhatTheFieldShows_data()
{
    QTest::addColumn<PasteRoute>("route");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("refused");
    // The field's text afterwards, and what Enter then computes.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("result");
    // Four short of the limit, so that blanks followed by 6000 fill the field exactly, and one
    // more blank goes past it.
    const QString blanks(TextField::MaxLength - 4, QLatin1Char(' '));
    for (auto [route, name] :
         {std::pair{PasteRoute::Shortcut, "ctrl+v"}, std::pair{PasteRoute::ContextMenu, "context menu"},
          std::pair{PasteRoute::Drop, "drop"}}) {
        // Spreadsheets end a copied cell with a line break. It is dropped, and the 6000 mm of
        // channel 20a then weigh 135.840 kg.
        QTest::addRow("%s: Excel cell", name) << route << ""
                                              << "6000\r\n"
                                              << false << "6000"
                                              << "135.840";
        // A break between two values cannot be dropped without joining them to 25003000, so the
        // paste is refused. With the field left empty, Enter ends in the failure box and the
        // result column of such rows is not read.
        QTest::addRow("%s: two cells in a column", name) << route << ""
                                                         << "2500\r\n3000\r\n"
                                                         << true << ""
                                                         << "0";
    }
    QTest::newRow("LibreOffice cell") << PasteRoute::Shortcut << ""
                                      << "6000\n"
                                      << false << "6000"
                                      << "135.840";
    QTest::newRow("cell ending in a tab") << PasteRoute::Shortcut << ""
                                          << "6000\t" << false << "6000"
                                          << "135.840";
    // The shown column holds what the paste adds, not the whole field: 6 followed by 000 makes
    // 6000.
    QTest::newRow("into a number") << PasteRoute::Shortcut << "6"
                                   << "000\r\n"
                                   << false << "000"
                                   << "135.840";
    QTest::newRow("two cells in a row") << PasteRoute::Shortcut << "6000"
                                        << "2500\t3000" << true << "6000"
                                        << "135.840";
    QTest::newRow("line break inside") << PasteRoute::Shortcut << "6000"
                                       << "60\n00" << true << "6000"
                                       << "135.840";
    // An invisible character inside a number would leave a field that looks right but does not
    // convert, so the paste is refused.
    QTest::newRow("zero-width space") << PasteRoute::Shortcut << "6000" << QStringLiteral("60\u200B00") << true
                                      << "6000"
                                      << "135.840";
    QTest::newRow("line separator") << PasteRoute::Shortcut << "6000" << QStringLiteral("6000\u2028") << true << "6000"
                                    << "135.840";
    QTest::newRow("up to the limit") << PasteRoute::Shortcut << "" << blanks + "6000" << false << blanks + "6000"
                                     << "135.840";
    // Cut at a limit, these would compute.
    QTest::newRow("one past the limit") << PasteRoute::Shortcut << "" << blanks + " 6000" << true << ""
                                        << "0";
    // Cut anywhere between 4 and 32770 characters, this would be a plain 6000 with blanks, and the
    // unit would be lost without a word.
    QTest::newRow("unit after many blanks")
        << PasteRoute::Shortcut << "" << QStringLiteral("6000") + QString(32766, QLatin1Char(' ')) + "mm" << true << ""
        << "0";
    QTest::newRow("a million blanks") << PasteRoute::Shortcut << "" << QString(1000000, QLatin1Char(' ')) + "6000"
                                      << true << ""
                                      << "0";
}

// A copied cell carries a line break or tab that the field would not show;
// a paste that the field cannot take whole is refused with the failure box,
// and the field keeps its text.
void TestMainWindow::pastesAreWhatTheFieldShows()
{
    QFETCH(PasteRoute, route);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(bool, refused);
    QFETCH(QString, shown);
    QFETCH(QString, result);
    showAndActivate();
    // The kind is chosen before the fields are filled, since a change of kind resets them.
    selectKind(1);
    form->Edit3->setText(QStringLiteral("20a"));
    form->Edit4->setText(before);
    form->Edit4->setFocus();
    // Relies on the form having created this field as a TextField, the class that checks what is
    // pasted.
    auto *field = static_cast<TextField *>(form->Edit4);
    switch (route) {
    case PasteRoute::Shortcut:
        QApplication::clipboard()->setText(pasted);
        // Puts the caret behind the text and drops any selection, so the paste is appended to what
        // was there before.
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteRoute::ContextMenu: {
        QApplication::clipboard()->setText(pasted);
        // The request is sent as if it came from the keyboard's menu key, with the middle of the
        // field as its place. The menu is then found as the active popup.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, field->rect().center(),
                                  field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &request);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        // The entry's text may go on with its shortcut, so only its beginning is compared. The
        // word is taken from Qt's own translation, so that the search also works when Qt's menus
        // are not in English.
        const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](QAction *action) {
            return action->text().startsWith(QLineEdit::tr("&Paste"));
        });
        QVERIFY(paste != actions.cend());
        (*paste)->trigger();
        // Triggering the action from code does not close the menu, and an open popup would take
        // the Enter key sent later.
        menu->close();
        break;
    }
    case PasteRoute::Drop: {
        // Lives to the end of this block, as both drag events refer to it without owning it.
        QMimeData data;
        data.setText(pasted);
        // The drop goes where the drag entered.
        QDragEnterEvent enter(field->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(field->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        break;
    }
    }
    if (refused) {
        // Armed after the paste and not before it: the paste returns first, and the box is met
        // once the wait below runs the event loop.
        const std::shared_ptr<BoxSeen> seen = dismissNextBox();
        // Every box carries a title, so a title that is no longer empty means the check has run.
        QVERIFY(QTest::qWaitFor([&seen] { return !seen->title.isEmpty(); }));
        QCOMPARE(seen->text, QStringLiteral("请检查你输入的数据!!"));
    } else {
        // Gives a box that is still due the chance to open before its absence is checked.
        QApplication::processEvents();
        QVERIFY(!QApplication::activeModalWidget());
    }
    // The lengths are compared first, because two texts that differ only in the number of their
    // blanks look the same in a failure message.
    QCOMPARE(field->text().size(), (refused ? before : before + shown).size());
    QCOMPARE(field->text(), refused ? before : before + shown);

    std::shared_ptr<BoxSeen> seen;
    // An empty field cannot be calculated and opens the failure box, which would block the key
    // below if no check were armed.
    if (field->text().isEmpty())
        seen = dismissNextBox();
    QTest::keyClick(field, Qt::Key_Return);
    // Compares the box's text in the one case and the computed weight in the other, so every row
    // goes on to show what Enter makes of the text left in the field.
    QCOMPARE(seen ? seen->text : form->Edit1->text(), field->text().isEmpty() ? "请检查你输入的数据!!" : result);
}

// Qt would drop the key without a sign.
void TestMainWindow::keyPastTheLimitIsRefused()
{
    showAndActivate();
    const QString full(TextField::MaxLength, QLatin1Char('1'));
    // Exactly at the limit, which is still accepted; the key 2 that follows is the first character
    // too many. It differs from the 1s, so it would be noticed if it replaced one of them.
    form->Edit4->setText(full);
    form->Edit4->setFocus();
    QTest::keyClick(form->Edit4, Qt::Key_End);
    QTest::keyClick(form->Edit4, Qt::Key_2);
    const std::shared_ptr<BoxSeen> seen = dismissNextBox();
    QVERIFY(QTest::qWaitFor([&seen] { return !seen->title.isEmpty(); }));
    QCOMPARE(seen->text, QStringLiteral("请检查你输入的数据!!"));
    QCOMPARE(form->Edit4->text(), full);
}

// A box that could be minimised would hide the window with it, and leave the
// program waiting unseen; its close button acts as its OK button.
void TestMainWindow::boxesCanOnlyBeClosed()
{
    showAndActivate();
    // Arming and opening come in pairs, as each check serves a single box: first the failure box
    // through Calculate, then the error box through an exception.
    const auto failure = dismissNextBox();
    form->Edit3->setText(QStringLiteral("x"));
    form->BitBtn1->click();
    ThrowingObject thrower;
    const auto error = dismissNextBox();
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);

    for (const auto &box : {failure, error}) {
        QVERIFY(box->flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(box->flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(box->flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(box->flags & Qt::WindowContextHelpButtonHint));
    }
    // Wide enough that a window manager shows the caption in full.
    QCOMPARE(error->text, QStringLiteral("测试错误."));
    // The error text is much shorter than the failure text, so by its text alone this box would be
    // narrower and its caption could be cut.
    QVERIFY2(error->width >= failure->width,
             qPrintable(QStringLiteral("error box %1 px, failure box %2 px").arg(error->width).arg(failure->width)));
}

void TestMainWindow::fullStopRule_data()
{
    // The rows follow one rule on the last character: a full stop is added when its code is above
    // that of the full stop itself. The slash, one above, gets one, as do digits, letters, the
    // question mark and Chinese characters. The blank, exclamation mark, parenthesis, comma and
    // hyphen lie below and get none, and an empty text stays empty.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letter") << "Access denied"
                            << "Access denied.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    QTest::newRow("question mark") << "Why?"
                                   << "Why?.";
    QTest::newRow("chinese") << "错误"
                             << "错误.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("space") << "Trailing "
                           << "Trailing ";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("hyphen") << "a-"
                            << "a-";
    QTest::newRow("closing parenthesis") << "(a)"
                                         << "(a)";
    QTest::newRow("slash sorts after") << "a/"
                                       << "a/.";
}

void TestMainWindow::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

void TestMainWindow::errorBoxForEscapingException()
{
    ThrowingObject thrower;
    // No form is on the screen yet: the box must also work without a window behind it.
    const auto seen = dismissNextBox();
    QEvent event(QEvent::User);
    // The exception leaves the event handler inside this call and is turned into a box by the
    // application object made in main. With a plain QApplication it would escape from here into
    // the test.
    QCoreApplication::sendEvent(&thrower, &event);

    QCOMPARE(seen->title, QStringLiteral("Mivosk"));
    QCOMPARE(seen->text, QStringLiteral("测试错误."));
    // The icon tells this box from the failure box, which has none.
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(seen->modal);

    // The program carries on: events are still delivered.
    showAndActivate();
    // An untouched tube weighs 0.000, which differs from the 0 that was there before, so the click
    // was really delivered and handled.
    form->BitBtn1->click();
    QCOMPARE(form->Edit1->text(), QStringLiteral("0.000"));
}

void TestMainWindow::exitButtonAndCloseBoxCloseTheWindow_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("exit button") << true;
    QTest::newRow("close box") << false;
}

void TestMainWindow::exitButtonAndCloseBoxCloseTheWindow()
{
    QFETCH(bool, byButton);
    showAndActivate();
    // Both ways must end in the same state. The button is clicked with the mouse here, as
    // enterOnButtons already covers the keyboard.
    if (byButton)
        QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    else
        QVERIFY(form->close());
    QVERIFY(!form->isVisible());
    // Closing asks nothing and computes nothing.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(form->Edit1->text(), QStringLiteral("0"));
}

void TestMainWindow::accessibleNames_data()
{
    QTest::addColumn<int>("kind");
    // A field's name is its caption without the colon at the end.
    QTest::addColumn<QStringList>("thirdToFifth"); // names of Edit3, Edit4 and Edit5
    QTest::newRow("pipe") << 0 << QStringList{"外径", "壁厚", "长度"};
    QTest::newRow("channel") << 1 << QStringList{"规格", "长度", "长度"};
    QTest::newRow("ibeam") << 2 << QStringList{"规格", "长度", "长度"};
    QTest::newRow("angle") << 3 << QStringList{"规格", "长度", "长度"};
    QTest::newRow("plate") << 4 << QStringList{"厚度", "长度", "宽度"};
    QTest::newRow("round bar") << 5 << QStringList{"直径", "长度", "长度"};
}

void TestMainWindow::accessibleNames()
{
    QFETCH(int, kind);
    QFETCH(QStringList, thirdToFifth);
    // Through plate first, so a hidden third field keeps its last caption.
    selectKind(kind == 4 ? 0 : 4);
    // For the I-beam the steps are 4, 0, 2: the tube is the last to set the hidden Label3, which
    // is why its row expects 长度 as the third name and not the plate's 宽度. For the plate they are
    // 0, 4, 4, and the last call changes nothing.
    selectKind(kind == 4 ? 4 : 0);
    selectKind(kind);

    auto nameOf = [](QWidget *widget) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    // A relation marked Label points at the object that labels the widget. It is checked besides
    // the name, because a screen reader may use either, and a right name alone does not prove the
    // link.
    auto labelledBy = [](QWidget *widget, QLabel *label) {
        const auto relations = QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label);
        return std::any_of(relations.begin(), relations.end(),
                           [label](const auto &relation) { return relation.first->object() == label; });
    };
    // The kind list is labelled by its caption, and its entry is its value.
    QVERIFY(labelledBy(form->ComboBox1, form->StaticText1));
    QAccessibleInterface *kindList = QAccessible::queryAccessibleInterface(form->ComboBox1);
    QCOMPARE(kindList->text(QAccessible::Value), form->ComboBox1->currentText());
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.4 offers no text for a closed list: the window's own interface
    // names it by its caption and reads its entry as a text.
    QCOMPARE(nameOf(form->ComboBox1), QStringLiteral("类型"));
    QAccessibleTextInterface *entry = kindList->textInterface();
    QVERIFY(entry);
    QCOMPARE(entry->text(0, entry->characterCount()), form->ComboBox1->currentText());
#endif
    QCOMPARE(nameOf(form->Edit2), QStringLiteral("比例系数"));
    QCOMPARE(nameOf(form->Edit1), QStringLiteral("重量"));
    QCOMPARE(nameOf(form->Edit3), thirdToFifth[0]);
    QCOMPARE(nameOf(form->Edit4), thirdToFifth[1]);
    QCOMPARE(nameOf(form->Edit5), thirdToFifth[2]);
    QCOMPARE(nameOf(form->BitBtn1), QStringLiteral("计算"));
    QCOMPARE(nameOf(form->BitBtn2), QStringLiteral("退出"));
    QVERIFY(labelledBy(form->Edit3, form->Label1));
    QVERIFY(labelledBy(form->Edit4, form->Label2));
    QVERIFY(labelledBy(form->ComboBox1, form->StaticText1));
}

void TestMainWindow::accessibleRoles_data()
{
    // Each row names a control, the role a screen reader is to be told and the exact name; an
    // empty name is expected too and not merely allowed.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    // Only the window may be a window to screen readers: they ignore focus
    // changes inside a "window" that is not active.
    QTest::newRow("window") << "QuelmForm" << QAccessible::Window << "Mivosk";
    QTest::newRow("panel") << "Panel1" << QAccessible::Pane << "";
    QTest::newRow("divider") << "Bevel1" << QAccessible::Separator << "帮助";
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    QTest::newRow("kind list") << "ComboBox1" << QAccessible::ComboBox << "类型";
#endif
    QTest::newRow("calculate") << "BitBtn1" << QAccessible::Button << "计算";
    QTest::newRow("exit") << "BitBtn2" << QAccessible::Button << "退出";
    QTest::newRow("field") << "Edit1" << QAccessible::EditableText << "重量";
    // The text that is otherwise locked in the picture.
    QTest::newRow("help picture") << "Image1" << QAccessible::Graphic
                                  << "注意各种型钢的输入: 槽钢:例如5, 20a, 25b等; 工字钢:例如10, 20a, 32b等; "
                                     "角钢:例如50x50x5, 100x100x10, 75x50x6等.";
}

void TestMainWindow::accessibleRoles()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    // findChild searches below the form and would not find the form itself, so the window's row is
    // recognised by its object name.
    QWidget *widget = control == form->objectName() ? form.get() : form->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    // The role is compared before the name: with the wrong role a screen reader may treat the
    // control differently however good its name is.
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // The units note is read out with the window.
    if (widget == form.get())
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("单位:kg,mm"));
}

void TestMainWindow::fieldsAreReadWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("weight") << "135.840";
    QTest::newRow("designation") << "50x50x5";
    QTest::newRow("empty") << "";
    // Wider than the field: it scrolls to the caret at the end.
    QTest::newRow("scrolled") << QStringLiteral("1234567890").repeated(6);
}

// A screen reader reads a field's text by its runs of attributes, and finds
// a character on the screen by its rectangle.
void TestMainWindow::fieldsAreReadWhole()
{
    QFETCH(QString, text);
    showAndActivate();
    form->Edit1->setText(text);
    form->Edit1->setFocus();
    // Selecting everything leaves the caret at the end, so the selection and the caret position
    // are both known for the checks below. For the empty text both ends of the selection meet.
    form->Edit1->selectAll();
    QAccessibleTextInterface *field = QAccessible::queryAccessibleInterface(form->Edit1)->textInterface();
    QVERIFY(field);
    QCOMPARE(field->text(0, field->characterCount()), text);
    // Out of range at first, so that a call which did not set them would show up.
    int start = -1;
    int end = -1;
    field->selection(0, &start, &end);
    QCOMPARE(field->text(start, end), text);
    QCOMPARE(field->cursorPosition(), text.size());
    for (int offset = 0; offset < text.size(); ++offset) {
        field->attributes(offset, &start, &end);
        // A run covers start up to but not including end and must contain the character asked for.
        // An empty or misplaced run would make a reader skip text or stop.
        QVERIFY2(start <= offset && offset < end,
                 qPrintable(QStringLiteral("the run at %1 is [%2, %3)").arg(offset).arg(start).arg(end)));
        const QRect character = field->characterRect(offset);
        QVERIFY(!character.isEmpty());
        const int found = field->offsetAtPoint(character.center());
        // The middle of a character may be resolved to the place before or after it, so both
        // neighbours are accepted; anything further away means that the rectangle and the search
        // disagree.
        QVERIFY2(found == offset || found == offset + 1,
                 qPrintable(QStringLiteral("character %1 is drawn at %2").arg(offset).arg(found)));
    }
}

void TestMainWindow::resultIsAnnounced_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("length");
    // What is read out: the weight with its name and unit, or the catalogue's answer alone. An
    // empty text marks the row in which a failure box opens and nothing is announced.
    QTest::addColumn<QString>("announced");
    QTest::newRow("weight") << "20a"
                            << "6000"
                            << "重量 135.840 kg";
    QTest::newRow("not in the catalogue") << "xx"
                                          << "6000"
                                          << "无此规格";
    QTest::newRow("failure, nothing") << "20a"
                                      << "abc"
                                      << "";
}

// The result lands in 重量 while the focus stays in the field where Enter
// was pressed; a notification that is never shown carries it to screen
// readers.
void TestMainWindow::resultIsAnnounced()
{
    QFETCH(QString, designation);
    QFETCH(QString, length);
    QFETCH(QString, announced);
    showAndActivate();
    selectKind(1);
    form->Edit3->setText(designation);
    form->Edit4->setText(length);
    form->Edit4->setFocus();
    // Counted before Enter, so that the notice can be shown to be the one widget added.
    const QList<QWidget *> before = form->findChildren<QWidget *>();
    std::shared_ptr<BoxSeen> seen;
    if (announced.isEmpty())
        seen = dismissNextBox();
    QTest::keyClick(form->Edit4, Qt::Key_Return);

    auto *notice = form->findChild<QWidget *>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly);
    if (announced.isEmpty()) {
        // keyClick has returned, so the box has been opened and dismissed by now, and its record
        // is complete.
        QVERIFY(seen && !seen->text.isEmpty());
        QVERIFY(!notice);
        return;
    }
    QVERIFY(notice);
    QCOMPARE(QApplication::focusWidget(), form->Edit4);
    // A notice for every result without reuse, or one with child widgets of its own, would be
    // noticed in this count or in later ones like it.
    QCOMPARE(form->findChildren<QWidget *>().size(), before.size() + 1);
    // It must neither be seen nor take the focus: the user stays in the field and can go on
    // typing.
    QVERIFY(!notice->isVisible());
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QCOMPARE(accessible->text(QAccessible::Name), announced);
}

void TestMainWindow::decimalSeparatorFollowsLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("result");
    QTest::newRow("chinese") << QLocale(QLocale::Chinese, QLocale::China) << "0.5"
                             << "78.500";
    // In German the comma separates decimals. The 0,5 halves the plate's 157.000 kg to 78.500, and
    // the point in the next row is refused rather than read as something else.
    QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << "0,5"
                            << "78.500";
    QTest::newRow("german refuses point") << QLocale(QLocale::German, QLocale::Germany) << "0.5"
                                          << "请检查你输入的数据!!";
}

void TestMainWindow::decimalSeparatorFollowsLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, factor);
    QFETCH(QString, result);
    // Set on the form and not as the default, so the fields must follow a change that comes after
    // they were created.
    form->setLocale(locale);
    selectKind(4);
    // Written after the change of kind, which would otherwise put the default factor back.
    form->Edit2->setText(factor);
    form->Edit3->setText(QStringLiteral("10"));
    form->Edit4->setText(QStringLiteral("2000"));
    form->Edit5->setText(QStringLiteral("1000"));
    std::shared_ptr<BoxSeen> seen;
    // The expected text itself tells whether a box will open; only then may a check be armed,
    // since without a box it would fail.
    if (result == QStringLiteral("请检查你输入的数据!!"))
        seen = dismissNextBox();
    form->BitBtn1->click();
    QCOMPARE(seen ? seen->text : form->Edit1->text(), result);
}

void TestMainWindow::everyCharacterHasAGlyph_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("control");
    // Whether every glyph must come from the control's own face.
    QTest::addColumn<bool>("ownFace");
    QTest::newRow("caption") << QLocale(QLocale::Chinese, QLocale::China) << "StaticText2" << true;
    QTest::newRow("factor") << QLocale(QLocale::Chinese, QLocale::China) << "Edit2" << true;
    // The Kai face has no U+066B, the Arabic decimal separator.
    QTest::newRow("Egyptian factor") << QLocale(QLocale::Arabic, QLocale::Egypt) << "Edit2" << false;
}

// A character the window's face lacks is drawn from another installed face,
// and the face keeps every character it has.
void TestMainWindow::everyCharacterHasAGlyph()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, control);
    QFETCH(bool, ownFace);
    form->setLocale(locale);
    auto *widget = form->findChild<QWidget *>(control);
    QVERIFY(widget);
    // Read as a property because the rows hold both a label and a line edit, which share no class
    // with a text() function.
    const QString text = widget->property("text").toString();
    // Where no face has the character, nothing could be drawn from another one, so the row is
    // skipped, not failed.
    if (!ownFace && QFontDatabase::families(QFontDatabase::Arabic).isEmpty())
        QSKIP("no installed face has Arabic characters");
    // Lays the text out with the control's font, which brings in other faces for characters that
    // this font lacks, as happens when the control is painted.
    QTextLayout layout(text, widget->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QString face = QFontInfo(widget->font()).family();
    int glyphs = 0;
    // Each run holds the glyphs of one face, so a text mixed from two faces comes in several runs.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        // Glyph 0 is by convention the one for a missing character, usually drawn as an empty box.
        QVERIFY2(!indexes.contains(0), qPrintable(run.rawFont().familyName() + " lacks a glyph of " + text));
        if (ownFace)
            QCOMPARE(run.rawFont().familyName(), face);
        glyphs += static_cast<int>(indexes.size());
    }
    // One glyph for each character, so 1.0 must give three; a character dropped without a trace
    // would pass the checks above but not this one.
    QCOMPARE(glyphs, text.size());
}

void TestMainWindow::defaultFactorIsANumberInTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("factor");
    QTest::newRow("chinese") << QLocale(QLocale::Chinese, QLocale::China) << "1.0";
    QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << "1,0";
}

// The factor the program writes itself must convert: at start, after every
// kind change, and after a change of locale if the user has not touched it.
void TestMainWindow::defaultFactorIsANumberInTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, factor);
    // A QLocale made without arguments is a copy of the current default, kept here so that it can
    // be put back.
    const QLocale before;
    QLocale::setDefault(locale);
    // The form from init was created under the old default, so a second one is needed to see what
    // the program writes at start.
    form = std::make_unique<TQuelmForm>();
    // Put back at once and not at the end: the default belongs to the whole program, and a check
    // that fails further down leaves the test early.
    QLocale::setDefault(before);
    QCOMPARE(form->Edit2->text(), factor);
    typePipe();
    form->BitBtn1->click();
    // The weight proves that the factor is a number in this locale; with the wrong separator a
    // failure box would open instead.
    QCOMPARE(form->Edit1->text(), QStringLiteral("70.285"));

    selectKind(4);
    // The change of kind writes the factor again, which must follow the form's locale and not the
    // default that has been put back.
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
    QVERIFY(form->Edit2->text() != factor);
    form->BitBtn1->click();
    // Calculated again on purpose: with the factor left in the old form, the text would no longer
    // convert in the new locale.
    QCOMPARE(form->Edit1->text(), QStringLiteral("157.000"));
    form->setLocale(locale);
    QCOMPARE(form->Edit2->text(), factor);
    // A factor the user typed stays as it is.
    form->Edit2->setText(QStringLiteral("2"));
    // Only the program's own factor is rewritten. The 2 converts in both locales, so a change here
    // could come only from the form overwriting what the user typed.
    form->setLocale(other);
    QCOMPARE(form->Edit2->text(), QStringLiteral("2"));
}

int main(int argc, char **argv)
{
    // The application's own class and not QApplication, as the tests with ThrowingObject depend on
    // it to catch what escapes from an event handler. It must exist before the first widget, and
    // as it is declared first it also outlives the test object and any form that object still
    // owns.
    MivoskApplication app(argc, argv);
    TestMainWindow test;
    // Returns the number of failed tests, so the process ends with 0 only when none has failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
