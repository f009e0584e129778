// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "accessibility.h"

#include "controls.h"
#include "Main.h"
#include "platform.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>

// Never shown: it carries an announcement's text, as its name, to screen
// readers, which take it for a notification that pops up.
class Notice : public QWidget {
    Q_OBJECT

public:
    explicit Notice(QWidget *window)
        : QWidget(window)
    {
        setObjectName(QStringLiteral("notice"));
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
};

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The kind list as a read-only text, its current entry, wholly selected the
// way a focused drop-down list shows it. Qt 6.4 offers screen readers neither
// a selection nor a text for a closed list, so they could not read its entry.
// Qt 6.8's own interface names the list by its entry and offers the entry
// as a selected child, which Orca 48 reads and follows; there it is used.
class AccessibleKindList : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleKindList(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::ComboBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? entry() : QAccessibleWidget::text(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = list()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    QString text(int start, int end) const override { return entry().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(entry().size()); }
    void selection(int index, int *start, int *end) const override
    {
        *start = 0;
        *end = index == 0 ? characterCount() : 0;
    }
    int selectionCount() const override { return entry().isEmpty() ? 0 : 1; }
    int cursorPosition() const override { return 0; }
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }

    // Read-only: the entry changes through the list alone.
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}

private:
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
    QString entry() const { return list()->currentText(); }
};
#endif

// A field as Qt 6.4 presents a line edit, but for its one run of text
// attributes: Qt reports the empty run [offset, offset] at every offset, and
// Orca 43, which joins the runs to split a line by language, then reads it
// to the end of the last run, one character short.
class AccessibleField : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit AccessibleField(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? field()->text() : QAccessibleWidget::text(type);
    }

    // Every edit goes through the field's rule, refused as visibly as a key.
    void setText(QAccessible::Text type, const QString &text) override
    {
        if (type == QAccessible::Value)
            field()->replace(0, characterCount(), text);
        else
            QAccessibleWidget::setText(type, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QString text(int start, int end) const override
    {
        return start > end ? QString() : field()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(field()->text().size()); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = field()->selectionEnd();
        }
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            field()->setSelection(start, end - start);
    }

    // The caret's place moved by the advance between the caret and `offset`:
    // Qt keeps the field's scrolling to itself.
    QRect characterRect(int offset) const override
    {
        const QString all = field()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics metrics(field()->font());
        const QRect caret = field()->caretRect();
        const int x = caret.center().x() + metrics.horizontalAdvance(all.left(offset)) -
                      metrics.horizontalAdvance(all.left(field()->cursorPosition()));
        const QRect character(x, caret.top(), metrics.horizontalAdvance(all.mid(offset, 1)), metrics.height());
        return character.translated(field()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        field()->setCursorPosition(end);
        field()->setCursorPosition(start);
    }

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override { field()->replace(start, end, text); }

private:
    TextField *field() const { return static_cast<TextField *>(widget()); }
};

// Qt reports a QFrame with the role of a frame, which AT-SPI clients take for
// a window: a screen reader then drops every focus event inside it as coming
// from an inactive window. The main window, a plain QWidget to Qt, is the one
// frame.
QAccessibleInterface *accessibleRole(const QString &className, QObject *object)
{
    // Qt asks once for each class up the object's hierarchy, by name.
    auto is = [&className](const QMetaObject &type) { return className == QLatin1String(type.className()); };
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (is(TQuelmForm::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (is(BevelPanel::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Pane);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (is(KindList::staticMetaObject))
        return new AccessibleKindList(widget);
#endif
    if (is(BevelLine::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (is(TextField::staticMetaObject))
        return new AccessibleField(widget);
    if (is(Notice::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

void installAccessibleRoles() { QAccessible::installFactory(accessibleRole); }

void captionChanged(QLabel *caption)
{
    // Orca 48 keeps the caption it first read for a field for as long as it
    // runs (it never empties that store), so the field is presented anew, as
    // an object it has not met; Orca 43 reads the caption anew anyway.
    QWidget *field = caption->buddy();
    if (!field)
        return;
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(field)) {
        QAccessibleEvent gone(field, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
    QAccessibleEvent arrived(field, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&arrived);
    // A kind changed by the mouse wheel leaves the focus in the field.
    if (field->hasFocus()) {
        QAccessibleEvent focused(field, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

void announce(QWidget *window, const QString &text)
{
    auto *notice = window->findChild<Notice *>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice)
        notice = new Notice(window);
    notice->setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 hands an announcement to the screen readers of every platform
    // (AT-SPI "announcement", a UI Automation notification); Orca 48 speaks
    // it as it is, where a notification would be prefixed with its role.
    QAccessibleAnnouncementEvent announcement(notice, text);
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&announcement);
#else
    mivosk::platform::announce(notice);
#endif
}

#include "accessibility.moc"
