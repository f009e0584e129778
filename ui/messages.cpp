// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "messages.h"

#include "calculate.h"
#include "placement.h"
#include "platform.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

namespace {

// Window managers cut the caption "Mivosk" short in a narrower title bar
// (awesome and kwin below 168 pixels).
constexpr int ReadableCaptionWidth = 200;

// Both boxes: modal, owned by the window, closed by their one OK button, and
// centred on the screen of the active window by their outer size.
// Minimising such a box would hide the window with it and leave the program
// waiting unseen, so the title bar offers only the close button, which acts
// as OK, the escape button.
class Box : public QMessageBox {
public:
    Box(QWidget *parent, QMessageBox::Icon icon, const QString &text)
        : QMessageBox(icon, QApplication::applicationDisplayName(), text, QMessageBox::NoButton, parent)
    {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        setWindowModality(Qt::ApplicationModal);
        setTextFormat(Qt::PlainText);
        // Orca 48 reads a box's text from its description: it skips a label
        // of fewer than three words, and a Chinese sentence is one.
        setAccessibleDescription(text);
        QPushButton *ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        setDefaultButton(ok);
        setEscapeButton(ok);
    }

    int minimumWidth() const { return layout()->totalMinimumSize().width(); }

    // Room for at least `width` pixels. The box lays itself out anew as it is
    // filled, so this comes last.
    void widen(int width)
    {
        if (auto *grid = qobject_cast<QGridLayout *>(layout()))
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                          grid->columnCount());
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        mivosk::platform::holdFixedSize(this);
        placeOnActiveScreen(this);
    }

    // Some window managers (openbox) let any dialog be minimised whatever it
    // asks for, and take its window with it: the box comes straight back.
    void changeEvent(QEvent *event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && isMinimized())
            QTimer::singleShot(0, this, [this] {
                showNormal();
                activateWindow();
            });
    }
};

QString failureText()
{
    return QString::fromUtf8(mivosk::CheckInputMessage.data(),
                             static_cast<qsizetype>(mivosk::CheckInputMessage.size()));
}

} // namespace

QString withFullStop(const QString &message)
{
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

void showFailureBox(QWidget *parent, const QString &text)
{
    Box box(parent, QMessageBox::NoIcon, text);
    box.widen(ReadableCaptionWidth);
    box.exec();
}

void showErrorBox(const QString &message)
{
    Box box(QApplication::activeWindow(), QMessageBox::Critical, withFullStop(message));
    // At least as wide as the failure box, so that neither looks cut short.
    box.widen(std::max(ReadableCaptionWidth, Box(nullptr, QMessageBox::NoIcon, failureText()).minimumWidth()));
    box.exec();
}
