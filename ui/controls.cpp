// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "controls.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <qdrawutil.h>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QValidator>

#include <algorithm>
#include <utility>

BevelPanel::BevelPanel(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(1);
}

BevelLine::BevelLine(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::VLine | QFrame::Sunken);
}

KindList::KindList(QWidget *parent)
    : QComboBox(parent)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Orca 43 speaks text that arrives selected; Qt 6.8 reports the change
    // of entry itself, in a way Orca 48 follows.
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString &entry) {
        QAccessibleTextInsertEvent event(this, 0, entry);
        QAccessible::updateAccessibility(&event);
    });
#endif
}

namespace {

// Characters that show nothing: controls (line breaks and tabs among them),
// format characters and the Unicode line and paragraph separators.
bool isInvisible(QChar c)
{
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

bool endsACell(QChar c) { return c == u'\r' || c == u'\n' || c == u'\t'; }

QString withoutCellEnding(QString text)
{
    while (!text.isEmpty() && endsACell(text.back()))
        text.chop(1);
    return text;
}

// Qt's line edit asks it about every edit it makes itself (typing, input
// methods, drops, undo), and refuses what it calls invalid with
// inputRejected(), undoing the edit.
class FieldRule : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override { return TextField::holdable(input) ? Acceptable : Invalid; }
};

} // namespace

// The text is set once the field has its font: QLineEdit's constructor lays
// a given text out in the application's font first, shaping glyphs of a face
// no control draws with.
TextField::TextField(const QString &text, QWidget *parent)
    : QLineEdit(parent)
{
    setText(text);
    // No maximum length of Qt's: it would cut an insertion short to fit, where
    // the rule refuses it whole.
    setValidator(new FieldRule(this));
    connect(this, &QLineEdit::inputRejected, this, &TextField::refused);
}

bool TextField::holdable(QStringView text)
{
    return text.size() <= MaxLength && std::none_of(text.begin(), text.end(), [](QChar c) {
               return isInvisible(c) || c == QChar::ReplacementCharacter;
           });
}

void TextField::replace(int start, int end, const QString &text)
{
    if (isReadOnly())
        return;
    const QString inserted = withoutCellEnding(text);
    const int length = static_cast<int>(this->text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (start > end)
        std::swap(start, end);
    if (!couldHold(start, end, inserted)) {
        emit refused();
        return;
    }
    if (start == end && inserted.isEmpty())
        return;
    if (start == end) {
        deselect();
        setCursorPosition(start);
    } else {
        setSelection(start, end - start);
    }
    insert(inserted);
}

bool TextField::couldHold(int start, int end, const QString &inserted) const
{
    // A huge text is refused before a copy of the field is made with it.
    return text().size() - (end - start) + inserted.size() <= MaxLength &&
           holdable(QString(text()).replace(start, end - start, inserted));
}

void TextField::paste(const QString &pasted)
{
    if (hasSelectedText())
        replace(selectionStart(), selectionEnd(), pasted);
    else
        replace(cursorPosition(), cursorPosition(), pasted);
}

QString TextField::editState() const
{
    return QStringLiteral("%1 %2 %3 ").arg(cursorPosition()).arg(selectionStart()).arg(selectionLength()) + text();
}

bool TextField::pasteFrom(mivosk::platform::Selection selection, int at)
{
    using mivosk::platform::Received;
    const int paste = ++pastes_;
    const QString asked = editState();
    auto arrived = [this, paste, asked, at](const Received &received) {
        if (paste != pastes_ || received.outcome == Received::Outcome::NoText)
            return;
        if (received.outcome != Received::Outcome::Text || editState() != asked) {
            emit refused();
        } else if (at < 0) {
            this->paste(received.text);
        } else {
            deselect();
            replace(at, at, received.text);
        }
    };
    return mivosk::platform::receiveText(selection, MaxPasteBytes, PasteTimeoutMs, this, arrived);
}

void TextField::pasteOrWait(bool primary)
{
    if (isReadOnly())
        return;
    const auto selection = primary ? mivosk::platform::Selection::Primary : mivosk::platform::Selection::Clipboard;
    if (!pasteFrom(selection))
        paste(QGuiApplication::clipboard()->text(primary ? QClipboard::Selection : QClipboard::Clipboard));
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the selection where there is one (X11).
        pasteOrWait(event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_Insert &&
                    QGuiApplication::clipboard()->supportsSelection());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteOrWait(true);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    // Qt's standard menu, in Qt's words, but for two entries: Qt asks the
    // clipboard's owner for its whole text, and waits, to know whether to
    // offer Paste, which here is offered as a key would paste; and Qt's
    // entries for inserting Unicode control characters, which no field
    // holds, are left out.
    auto *menu = new QMenu(this);
    auto entry = [this, menu](const QString &caption, QKeySequence::StandardKey key, const char *icon, bool enabled,
                              auto slot) {
        const QKeySequence shortcut(key);
        QAction *action = menu->addAction(
            QIcon::fromTheme(QLatin1String(icon)),
            shortcut.isEmpty() ? caption : caption + u'\t' + shortcut.toString(QKeySequence::NativeText));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
    };
    const bool editable = !isReadOnly();
    if (editable) {
        entry(QLineEdit::tr("&Undo"), QKeySequence::Undo, "edit-undo", isUndoAvailable(), &QLineEdit::undo);
        entry(QLineEdit::tr("&Redo"), QKeySequence::Redo, "edit-redo", isRedoAvailable(), &QLineEdit::redo);
        menu->addSeparator();
        entry(QLineEdit::tr("Cu&t"), QKeySequence::Cut, "edit-cut", hasSelectedText(), &QLineEdit::cut);
    }
    entry(QLineEdit::tr("&Copy"), QKeySequence::Copy, "edit-copy", hasSelectedText(), &QLineEdit::copy);
    if (editable) {
        entry(QLineEdit::tr("&Paste"), QKeySequence::Paste, "edit-paste", true, [this] { pasteOrWait(false); });
        entry(QLineEdit::tr("Delete"), QKeySequence::UnknownKey, "edit-delete", hasSelectedText(), &QLineEdit::del);
    }
    menu->addSeparator();
    entry(QLineEdit::tr("Select All"), QKeySequence::SelectAll, "edit-select-all",
          !text().isEmpty() && selectedText().size() != text().size(), &QLineEdit::selectAll);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextField::dropEvent(QDropEvent *event)
{
    const int at = cursorPositionAt(event->position().toPoint());
    // Another program's drop: its text is asked for without waiting, and
    // the drop is taken as a copy, so that the program keeps what it offered
    // whatever becomes of it here; one that may only be moved is refused.
    if (!event->source() && !isReadOnly() && (event->possibleActions() & Qt::CopyAction) &&
        pasteFrom(mivosk::platform::Selection::Drop, at)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    // Qt inserts what the drop carries where it lands, and would take a
    // refused drop for done: the program it came from could then delete
    // what it moved. Qt gets a copy without the cell ending.
    const QString dropped = event->mimeData()->text();
    const QString text = withoutCellEnding(dropped);
    if (event->source() != this && !couldHold(at, at, text)) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        emit refused();
        return;
    }
    if (text == dropped) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData cleaned;
    cleaned.setText(text);
    QDropEvent forwarded(event->position(), event->possibleActions(), &cleaned, event->buttons(), event->modifiers());
    QLineEdit::dropEvent(&forwarded);
    event->setDropAction(forwarded.dropAction());
    event->setAccepted(forwarded.isAccepted());
}

StretchedPicture::StretchedPicture(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(true);
}

void StretchedPicture::paintEvent(QPaintEvent *event)
{
    const QPixmap shown = pixmap();
    const QRect area = contentsRect();
    if (!isEnabled() || shown.isNull() || shown.devicePixelRatio() != devicePixelRatioF() ||
        shown.deviceIndependentSize() != QSizeF(area.size())) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemPixmap(&painter, area, int(alignment()), shown);
}

void EtchedGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    qDrawShadeRect(&painter, QRect(0, top, width(), height() - top), palette(), true, 1, 0);
    const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, title());
}

BitButton::BitButton(const QString &caption, const QPixmap &glyph, std::function<QPixmap()> disabledGlyph,
                     QWidget *parent)
    : QPushButton(QIcon(glyph), caption, parent),
      disabledGlyph_(std::move(disabledGlyph))
{
    setIconSize(QSize(18, 18));
    setAutoDefault(false);
}

void BitButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled() && disabledGlyph_) {
        QIcon glyph = icon();
        glyph.addPixmap(disabledGlyph_(), QIcon::Disabled);
        setIcon(glyph);
        disabledGlyph_ = nullptr;
    }
    QPushButton::changeEvent(event);
}

void BitButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void BitButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
    // Some styles draw a focused button like the default one, or show the
    // focus only after a focus change by keyboard: a focus frame inside the
    // button tells the two apart, however the focus came.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
