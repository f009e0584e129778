// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "Main.h"

#include "accessibility.h"
#include "assets.h"
#include "controls.h"
#include "design.h"
#include "fonts.h"
#include "helptext.h"
#include "messages.h"
#include "placement.h"
#include "platform.h"
#include "sectionkind.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <optional>

namespace {

const QColor NavyText(0, 0, 128);

// The design table is drawn for a window font whose text height is 16
// pixels; a substitute face with another height scales it.
constexpr int DesignTextHeight = 16;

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

// A QLineEdit lays its text out in the application's font while it is made,
// before it takes the window's font, and would load that face for nothing;
// the window's font stands in for the application's until the window is
// made. QGuiApplication's own setFont keeps the desktop's fonts for each kind
// of control, which QApplication's would drop.
class WindowFontWhileMade {
public:
    explicit WindowFontWhileMade(const QFont &font)
        : application_(QGuiApplication::font())
    {
        QGuiApplication::setFont(font);
    }
    ~WindowFontWhileMade() { QGuiApplication::setFont(application_); }
    WindowFontWhileMade(const WindowFontWhileMade &) = delete;
    WindowFontWhileMade &operator=(const WindowFontWhileMade &) = delete;

private:
    QFont application_;
};

const mivosk::design::Control &designOf(const char *name)
{
    const auto found = std::find_if(mivosk::design::Controls.begin(), mivosk::design::Controls.end(),
                                    [name](const mivosk::design::Control &control) { return control.name == name; });
    // Every control the window makes has its row; a missing one is a fault
    // of the table, which no window can be made without.
    if (found == mivosk::design::Controls.end())
        qFatal("design.table has no row for %s", name);
    return *found;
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
    const WindowFontWhileMade windowFont(font());
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);

    readDecimalSeparator();

    const int textHeight = QFontMetrics(font()).height();
    // Rounded to nearest, halves away from zero, like every other scaling
    // of a design length.
    auto scaled = [textHeight](int length) { return (length * textHeight + DesignTextHeight / 2) / DesignTextHeight; };
    // Each control lies in the parent and at the rectangle the design table
    // gives it.
    auto control = [this](std::string_view name) -> QWidget * {
        const QString objectName = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
        return objectName == this->objectName() ? this : findChild<QWidget *>(objectName);
    };
    auto parentOf = [&](const char *name) { return control(designOf(name).parent); };
    auto place = [&](QWidget *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        const mivosk::design::Control &design = designOf(name);
        widget->setGeometry(scaled(design.x), scaled(design.y), scaled(design.width), scaled(design.height));
    };
    // The controls whose frames the style draws; on a whole-number scale
    // they stay where they are placed.
    const qreal devicePixelRatio = devicePixelRatioF();
    auto keepFrame = [&](QWidget *widget) {
        const QPoint inWindow = widget->mapTo(this, QPoint(0, 0));
        widget->move(widget->pos() + QPoint(shiftKeepingFrame(inWindow.x(), widget->width(), devicePixelRatio),
                                            shiftKeepingFrame(inWindow.y(), widget->height(), devicePixelRatio)));
    };
    auto label = [&](const char *name, const QString &caption, QWidget *field = nullptr,
                     std::optional<OwnFont> own = std::nullopt) {
        auto *l = new QLabel(parentOf(name));
        place(l, name);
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
        setCaption(l, caption);
        return l;
    };
    auto lineEdit = [&](const char *name, const QString &initial) {
        auto *e = new TextField(initial, parentOf(name));
        place(e, name);
        e->resize(e->width(), std::max(e->height(), e->sizeHint().height()));
        keepFrame(e);
        // Queued: a refused drop is still under way when refused() arrives.
        connect(
            e, &TextField::refused, this, [this] { showMessage(std::string(mivosk::CheckInputMessage)); },
            Qt::QueuedConnection);
        return e;
    };
    auto button = [&](const char *name, const QString &caption, mivosk::assets::Glyph glyph) {
        auto *b = new BitButton(
            caption, mivosk::assets::glyph(glyph, QIcon::Normal),
            [glyph] { return mivosk::assets::glyph(glyph, QIcon::Disabled); }, parentOf(name));
        place(b, name);
        keepFrame(b);
        return b;
    };

    Panel1 = new BevelPanel(parentOf("Panel1"));
    place(Panel1, "Panel1");

    Label4 = label("Label4", QStringLiteral("单位:kg,mm"));
    // Screen readers announce the window with its units.
    setAccessibleDescription(Label4->text());

    ComboBox1 = new KindList(parentOf("ComboBox1"));
    place(ComboBox1, "ComboBox1");
    ComboBox1->addItems(KindNames);
    // Filling the list selects its first entry; the creation handler makes
    // the selection.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMaxVisibleItems(static_cast<int>(KindNames.size()));
    keepFrame(ComboBox1);
    StaticText1 = label("StaticText1", QStringLiteral("类型:"), ComboBox1, OwnFont{ChineseFace::Kai, 15});

    Edit2 = lineEdit("Edit2", defaultFactor());
    StaticText2 = label("StaticText2", QStringLiteral("比例系数:"), Edit2);
    Edit1 = lineEdit("Edit1", QStringLiteral("0"));
    StaticText3 = label("StaticText3", QStringLiteral("重量:"), Edit1);

    Edit3 = lineEdit("Edit3", QStringLiteral("0"));
    Label1 = label("Label1", QStringLiteral("外径:"), Edit3);
    Edit4 = lineEdit("Edit4", QStringLiteral("0"));
    Label2 = label("Label2", QStringLiteral("壁厚:"), Edit4);
    Edit5 = lineEdit("Edit5", QStringLiteral("0"));
    Label3 = label("Label3", QStringLiteral("长度:"), Edit5);

    BitBtn1 = button("BitBtn1", QStringLiteral("计算"), mivosk::assets::Glyph::Calculate);
    BitBtn1->setDefault(true);
    BitBtn2 = button("BitBtn2", QStringLiteral("退出"), mivosk::assets::Glyph::Exit);

    GroupBox1 = new EtchedGroupBox(QStringLiteral("帮助"), parentOf("GroupBox1"));
    place(GroupBox1, "GroupBox1");

    Bevel1 = new BevelLine(parentOf("Bevel1"));
    place(Bevel1, "Bevel1");

    // The picture is made when the window is first shown.
    Image1 = new StretchedPicture(parentOf("Image1"));
    place(Image1, "Image1");
    // The picture's text, for those who cannot see it.
    Image1->setAccessibleName(mivosk::assets::helpLines().join(QLatin1Char(' ')));

    StaticText4 = label("StaticText4", QStringLiteral("Vostrel"), nullptr, OwnFont{ChineseFace::Hei, 16, true, true});
    StaticText5 = label("StaticText5", QStringLiteral("Tolvenor"), nullptr, OwnFont{ChineseFace::Kai, 14, false, true});
    StaticText6 =
        label("StaticText6", QStringLiteral("版本:V1.0测试版"), nullptr, OwnFont{ChineseFace::Kai, 13, false, true});

    const auto &tabOrder = mivosk::design::TabOrder;
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(control(tabOrder[i - 1]), control(tabOrder[i]));
    control(tabOrder.front())->setFocus();

    setFixedSize(scaled(mivosk::design::ClientWidth), scaled(mivosk::design::ClientHeight));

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
    if (!shownBefore_) {
        shownBefore_ = true;
        mivosk::platform::holdFixedSize(this);
        placeOnDesktop(this);
        // At the size it is drawn on this screen, which spares the label
        // scaling it at the first paint; the label still scales it anew on
        // a screen of another density.
        Image1->setPixmap(mivosk::assets::helpPicture(Image1->size(), devicePixelRatioF()));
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
    } else if (event->type() == QEvent::ThemeChange) {
        // Qt keeps an application font that was ever set (as while the
        // window was made) when the desktop's fonts change; it follows them
        // here as it would otherwise.
        QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }
    QWidget::changeEvent(event);
}

const QStringList &TQuelmForm::kindEntries() { return KindNames; }

std::string TQuelmForm::decimalSeparatorOf(const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    return point.toUcs4().size() == 1 ? point.toStdString() : std::string(".");
}

void TQuelmForm::readDecimalSeparator() { decimalSeparator_ = decimalSeparatorOf(locale()); }

QString TQuelmForm::defaultFactor() const
{
    // "1.0", written so that the locale's own separator reads it.
    return QLatin1Char('1') + QString::fromStdString(decimalSeparator_) + QLatin1Char('0');
}
