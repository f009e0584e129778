// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "accessibility.h"

#include "controls.h"
#include "Main.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

namespace {

// The kind list as a read-only text, its current entry, wholly selected the
// way a focused drop-down list shows it. Qt 6.4 offers screen readers neither
// a selection nor a text for a closed list, so they could not read its entry.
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
    if (is(KindList::staticMetaObject))
        return new AccessibleKindList(widget);
    if (is(BevelLine::staticMetaObject))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    return nullptr;
}

} // namespace

void installAccessibleRoles() { QAccessible::installFactory(accessibleRole); }
