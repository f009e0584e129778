// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "Main.h"

#include "accessibility.h"
#include "assets.h"
#include "controls.h"
#include "fonts.h"
#include "helptext.h"
#include "messages.h"
#include "placement.h"
#include "platform.h"
#include "sectionkind.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <optional>

namespace {

const QColor NavyText(0, 0, 128);

// The layout below is designed for a window font whose text height is 16
// pixels; a substitute face with another height scales it.
constexpr int DesignTextHeight = 16;
constexpr QSize DesignClientSize(395, 340);

// A caption with a face, height and colour of its own instead of the window's.
struct OwnFont {
    ChineseFace face;
    int pixelHeight;
    bool underline = false;
    bool navy = false;
};

// Captions and third field of each section kind; a null Label3 caption keeps
// the one it has.
struct KindPanel {
    bool thirdField;
    const char *label1;
    const char *label2;
    const char *label3;
};

constexpr std::array<KindPanel, mivosk::SectionKindCount> KindPanels{{
    {true, "外径:", "壁厚:", "长度:"},
    {false, "规格:", "长度:", nullptr},
    {false, "规格:", "长度:", nullptr},
    {false, "规格:", "长度:", nullptr},
    {true, "厚度:", "长度:", "宽度:"},
    {false, "直径:", "长度:", nullptr},
}};

const QStringList KindNames = {
    QStringLiteral("管  子"), QStringLiteral("槽  钢"), QStringLiteral("工字钢"),
    QStringLiteral("角  钢"), QStringLiteral("钢  板"), QStringLiteral("圆  钢"),
};

// Qt clips a control to its rectangle with each edge rounded to the nearest
// device pixel, while the style draws the frame by its own rounding of where
// the control lies; on a fractional scale the two can part and cut the
// frame's outer line away, in whole or in part. Nothing is cut where the
// leading edge (top, left) rounds down and the trailing one up. The smallest
// shift, of at most two pixels, that brings a span starting at `start` (in
// the window's logical pixels) there, or none.
int shiftKeepingFrame(int start, int length, qreal devicePixelRatio)
{
    auto roundsOutward = [devicePixelRatio](int edge, bool leading) {
        const qreal device = edge * devicePixelRatio;
        return leading ? qRound(device) <= device : qRound(device) >= device;
    };
    for (const int shift : {0, -1, 1, -2, 2}) {
        if (roundsOutward(start + shift, true) && roundsOutward(start + shift + length, false))
            return shift;
    }
    return 0;
}

// Labels size themselves to their text, keeping their top-left corner. The
// field a caption belongs to is announced by a screen reader under that
// caption, without its colon.
void setCaption(QLabel *label, const QString &caption)
{
    const bool renamed = !label->text().isEmpty() && label->text() != caption;
    label->setText(caption);
    if (renamed)
        captionChanged(label);
    label->adjustSize();
    if (QWidget *field = label->buddy()) {
        QString name = caption;
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        field->setAccessibleName(name);
    }
}

} // namespace

// The fixed-size hint gives the thin, non-sizing border on Windows; other
// platforms ignore it.
TQuelmForm::TQuelmForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("QuelmForm"));
    setWindowTitle(QStringLiteral("Mivosk"));
    setFont(chineseFont(ChineseFace::Kai, DesignTextHeight));
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);

    readDecimalSeparator();

    const int textHeight = QFontMetrics(font()).height();
    // Rounded to nearest, halves away from zero, like every other scaling
    // of a design length.
    auto scaled = [textHeight](int length) { return (length * textHeight + DesignTextHeight / 2) / DesignTextHeight; };
    auto place = [&](QWidget *widget, QRect design) {
        widget->setGeometry(scaled(design.left()), scaled(design.top()), scaled(design.width()),
                            scaled(design.height()));
    };
    // The controls whose frames the style draws; on a whole-number scale
    // they stay where they are placed.
    const qreal devicePixelRatio = devicePixelRatioF();
    auto keepFrame = [&](QWidget *widget) {
        const QPoint inWindow = widget->mapTo(this, QPoint(0, 0));
        widget->move(widget->pos() + QPoint(shiftKeepingFrame(inWindow.x(), widget->width(), devicePixelRatio),
                                            shiftKeepingFrame(inWindow.y(), widget->height(), devicePixelRatio)));
    };
    auto label = [&](QWidget *parentWidget, const char *name, const QString &caption, QRect design,
                     QWidget *field = nullptr, std::optional<OwnFont> own = std::nullopt) {
        auto *l = new QLabel(parentWidget);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(field);
        if (own) {
            QFont font = chineseFont(own->face, scaled(own->pixelHeight));
            font.setUnderline(own->underline);
            l->setFont(font);
            if (own->navy) {
                QPalette navy = l->palette();
                navy.setColor(QPalette::WindowText, NavyText);
                l->setPalette(navy);
            }
        }
        place(l, design);
        setCaption(l, caption);
        return l;
    };
    auto lineEdit = [&](const char *name, const QString &initial, QRect design) {
        auto *e = new TextField(initial, Panel1);
        e->setObjectName(QLatin1String(name));
        place(e, design);
        e->resize(e->width(), std::max(e->height(), e->sizeHint().height()));
        keepFrame(e);
        // Queued: a refused drop is still under way when refused() arrives.
        connect(
            e, &TextField::refused, this, [this] { showMessage(std::string(mivosk::CheckInputMessage)); },
            Qt::QueuedConnection);
        return e;
    };
    auto button = [&](const char *name, const QString &caption, const QIcon &glyph, QPoint designPosition) {
        auto *b = new BitButton(caption, glyph, Panel1);
        b->setObjectName(QLatin1String(name));
        place(b, QRect(designPosition, QSize(75, 25)));
        keepFrame(b);
        return b;
    };

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    place(Panel1, {1, 2, 393, 213});

    Label4 = label(Panel1, "Label4", QStringLiteral("单位:kg,mm"), {145, 13, 80, 16});
    // Screen readers announce the window with its units.
    setAccessibleDescription(Label4->text());

    ComboBox1 = new KindList(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(KindNames);
    // Filling the list selects its first entry; the creation handler makes
    // the selection.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMaxVisibleItems(static_cast<int>(KindNames.size()));
    place(ComboBox1, {80, 43, 105, 24});
    keepFrame(ComboBox1);
    StaticText1 = label(Panel1, "StaticText1", QStringLiteral("类型:"), {8, 46, 44, 19}, ComboBox1,
                        OwnFont{ChineseFace::Kai, 15});

    Edit2 = lineEdit("Edit2", defaultFactor(), {88, 87, 97, 24});
    StaticText2 = label(Panel1, "StaticText2", QStringLiteral("比例系数:"), {8, 89, 76, 20}, Edit2);
    Edit1 = lineEdit("Edit1", QStringLiteral("0"), {64, 131, 121, 24});
    StaticText3 = label(Panel1, "StaticText3", QStringLiteral("重量:"), {8, 133, 44, 20}, Edit1);

    Edit3 = lineEdit("Edit3", QStringLiteral("0"), {256, 43, 120, 24});
    Label1 = label(Panel1, "Label1", QStringLiteral("外径:"), {208, 47, 40, 16}, Edit3);
    Edit4 = lineEdit("Edit4", QStringLiteral("0"), {256, 87, 120, 24});
    Label2 = label(Panel1, "Label2", QStringLiteral("壁厚:"), {208, 91, 40, 16}, Edit4);
    Edit5 = lineEdit("Edit5", QStringLiteral("0"), {256, 131, 120, 24});
    Label3 = label(Panel1, "Label3", QStringLiteral("长度:"), {208, 135, 40, 16}, Edit5);

    BitBtn1 = button("BitBtn1", QStringLiteral("计算"), mivosk::assets::calculateGlyph(), {80, 174});
    BitBtn1->setDefault(true);
    BitBtn2 = button("BitBtn2", QStringLiteral("退出"), mivosk::assets::exitGlyph(), {256, 174});

    GroupBox1 = new EtchedGroupBox(QStringLiteral("帮助"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    place(GroupBox1, {1, 216, 393, 121});

    Bevel1 = new BevelLine(GroupBox1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    place(Bevel1, {273, 8, 2, 111});

    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(mivosk::assets::helpPicture(devicePixelRatioF()));
    Image1->setScaledContents(true);
    // The picture's text, for those who cannot see it.
    Image1->setAccessibleName(mivosk::assets::helpLines().join(QLatin1Char(' ')));
    place(Image1, {4, 18, 263, 96});

    StaticText4 = label(GroupBox1, "StaticText4", QStringLiteral("Vostrel"), {284, 23, 100, 20}, nullptr,
                        OwnFont{ChineseFace::Hei, 16, true, true});
    StaticText5 = label(GroupBox1, "StaticText5", QStringLiteral("Tolvenor"), {297, 56, 74, 18}, nullptr,
                        OwnFont{ChineseFace::Kai, 14, false, true});
    StaticText6 = label(GroupBox1, "StaticText6", QStringLiteral("版本:V1.0测试版"), {281, 85, 109, 17}, nullptr,
                        OwnFont{ChineseFace::Kai, 13, false, true});

    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    ComboBox1->setFocus();

    setFixedSize(scaled(DesignClientSize.width()), scaled(DesignClientSize.height()));

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TQuelmForm::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TQuelmForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    // Only the button that Enter would press looks like the default one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        BitBtn1->setDefault(now != BitBtn2);
        BitBtn2->setDefault(now == BitBtn2);
    });

    FormCreate();
}

TQuelmForm::~TQuelmForm()
{
    // The focus moves while the controls are destroyed; the application's
    // signal must not reach a window that is going.
    disconnect(qApp, nullptr, this, nullptr);
}

void TQuelmForm::FormCreate()
{
    // Selecting from code is not a change by the user: the panel keeps the
    // captions and texts it was built with, which are those of the first kind.
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(static_cast<int>(mivosk::SectionKind::Pipe));
}

void TQuelmForm::ComboBox1Change()
{
    const auto kind = mivosk::sectionKindAt(ComboBox1->currentIndex());
    if (!kind)
        return;
    const KindPanel &panel = KindPanels[static_cast<std::size_t>(*kind)];

    Label3->setVisible(panel.thirdField);
    Edit5->setVisible(panel.thirdField);

    setCaption(Label1, QString::fromUtf8(panel.label1));
    setCaption(Label2, QString::fromUtf8(panel.label2));
    if (panel.label3)
        setCaption(Label3, QString::fromUtf8(panel.label3));

    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(defaultFactor());
    Edit3->setText(QStringLiteral("0"));
    Edit4->setText(QStringLiteral("0"));
    if (panel.thirdField)
        Edit5->setText(QStringLiteral("0"));
}

void TQuelmForm::BitBtn1Click()
{
    resultWritten_ = false;
    mivosk::Calculate(*this, decimalSeparator_);
    // The result lands in a field that does not have the focus, where a
    // screen reader would not read it: it is spoken as well.
    if (resultWritten_)
        announce(this, resultAnnouncement());
}

QString TQuelmForm::resultAnnouncement() const
{
    const QString result = Edit1->text();
    if (result == QString::fromUtf8(mivosk::NotFoundText))
        return result;
    // "重量 135.840 kg": the caption, the number as shown, the unit.
    return Edit1->accessibleName() + QLatin1Char(' ') + result + QStringLiteral(" kg");
}

int TQuelmForm::selectedKind() const { return ComboBox1->currentIndex(); }

QLineEdit *TQuelmForm::edit(mivosk::PanelField field) const
{
    switch (field) {
    case mivosk::PanelField::Edit1:
        return Edit1;
    case mivosk::PanelField::Edit2:
        return Edit2;
    case mivosk::PanelField::Edit3:
        return Edit3;
    case mivosk::PanelField::Edit4:
        return Edit4;
    case mivosk::PanelField::Edit5:
        return Edit5;
    }
    Q_UNREACHABLE();
}

std::string TQuelmForm::text(mivosk::PanelField field) const { return edit(field)->text().toStdString(); }

void TQuelmForm::setText(mivosk::PanelField field, const std::string &text)
{
    resultWritten_ = resultWritten_ || field == mivosk::PanelField::Edit1;
    edit(field)->setText(QString::fromStdString(text));
}

void TQuelmForm::showMessage(const std::string &message) { showFailureBox(this, QString::fromStdString(message)); }

void TQuelmForm::keyPressEvent(QKeyEvent *event)
{
    // Enter clicks the focused button, or Calculate when no button has the
    // focus. Children that do not use Enter pass it up to here.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        (focused ? focused : BitBtn1)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TQuelmForm::showEvent(QShowEvent *event)
{
    if (!centred_) {
        centred_ = true;
        mivosk::platform::holdFixedSize(this);
        placeOnDesktop(this);
    }
    QWidget::showEvent(event);
}

void TQuelmForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange) {
        // An untouched factor follows the new separator, so that it stays a
        // number.
        const bool untouchedFactor = Edit2->text() == defaultFactor();
        readDecimalSeparator();
        if (untouchedFactor)
            Edit2->setText(defaultFactor());
    }
    QWidget::changeEvent(event);
}

void TQuelmForm::readDecimalSeparator()
{
    // One character, or '.' when the locale's separator is longer.
    const QString point = locale().decimalPoint();
    decimalSeparator_ = point.toUcs4().size() == 1 ? point.toStdString() : std::string(".");
}

QString TQuelmForm::defaultFactor() const
{
    // "1.0", written so that the locale's own separator reads it.
    return QLatin1Char('1') + QString::fromStdString(decimalSeparator_) + QLatin1Char('0');
}
