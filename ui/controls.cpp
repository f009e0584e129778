// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "controls.h"

#include <QAccessible>
#include <qdrawutil.h>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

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
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString &entry) {
        // Screen readers speak text that arrives selected.
        QAccessibleTextInsertEvent event(this, 0, entry);
        QAccessible::updateAccessibility(&event);
    });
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

BitButton::BitButton(const QString &caption, const QIcon &glyph, QWidget *parent)
    : QPushButton(glyph, caption, parent)
{
    setIconSize(QSize(18, 18));
    setAutoDefault(false);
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
