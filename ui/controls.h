// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The window's own control classes, where a stock Qt widget would draw,
// react or present itself to screen readers other than the window needs:
// the bevelled panel and the divider (which Qt would report as windows of
// their own), the kind list (whose entry Qt 6.4 does not let screen readers
// read), the fields (whose last character Qt 6.4 lets a screen reader drop),
// the etched group box, the stretched picture (which QLabel would copy),
// and the push buttons that leave Enter to the window and always show the
// keyboard focus. How they present themselves to screen readers is in
// accessibility.h.
#pragma once

#include "platform.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

// A raised bevel inside a lowered one; a pane to screen readers.
class BevelPanel : public QFrame {
    Q_OBJECT

public:
    explicit BevelPanel(QWidget *parent);
};

// A thin vertical divider; a separator to screen readers.
class BevelLine : public QFrame {
    Q_OBJECT

public:
    explicit BevelLine(QWidget *parent);
};

// A drop-down list to choose from. To screen readers its entry is its value,
// spoken with its caption when it gets the focus and again when it changes.
class KindList : public QComboBox {
    Q_OBJECT

public:
    explicit KindList(QWidget *parent);
};

// A one-line field that holds what it shows. Every edit, whatever makes it
// (keys, input methods, pastes, drops, screen readers and other tools through
// the accessibility interface), obeys one rule, holdable(): an edit after
// which the field would hold an invisible character or too many is refused,
// the field keeps its text and says so with refused(). A line break or tab
// at the end of an inserted text, as a copied spreadsheet cell carries, is
// dropped first; one inside (several cells) is refused. To screen readers it
// is a text whose characters all share one run of attributes; Qt 6.4 reports
// a run of no characters at each offset, and Orca 43 then reads a field
// without its last character.
class TextField : public QLineEdit {
    Q_OBJECT

public:
    TextField(const QString &text, QWidget *parent);

    // Far more than any number written out needs, and short enough that every
    // key is answered at once and the undo history stays small.
    static constexpr int MaxLength = 1000;

    // Whether the field may hold `text`: at most MaxLength characters, none
    // of them invisible (controls, line breaks and tabs among them, format
    // characters such as U+200B or U+202E, line and paragraph separators) or
    // U+FFFD, which a decoder puts for bytes that were no text.
    static bool holdable(QStringView text);

    // Replaces the characters from `start` to `end` (in either order, each
    // kept within the text) with `text` less its cell endings, as one step of
    // the undo history, the caret after it; refused when the field could not
    // hold the outcome.
    void replace(int start, int end, const QString &text);

    // Where the caret is drawn, in the field's coordinates, which Qt tells
    // subclasses only; screen readers and magnifiers follow it.
    QRect caretRect() const { return cursorRect(); }

    // Inserts a pasted text at the caret, over the selection.
    void paste(const QString &pasted);

    // Asks for the text of `selection` and, when it comes, pastes it at the
    // caret over the selection, or at `at` (a drop); the window goes on
    // meanwhile. Refused when it is too large or not there in time, and
    // when the field has been edited or its caret moved while it was on its
    // way. Returns false where the desktop has no way that does not wait.
    bool pasteFrom(mivosk::platform::Selection selection, int at = -1);

    // A field's text in any encoding, and a cell ending: more than that the
    // field could never take, and nothing more of it is read.
    static constexpr qsizetype MaxPasteBytes = 4 * MaxLength + 8;
    // A spreadsheet renders a big selection as text in well under this, even
    // under load; longer, and the user should hear that nothing came.
    static constexpr int PasteTimeoutMs = 2000;

signals:
    void refused();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Whether the field could hold its text with the characters from
    // `start` to `end` replaced by `inserted`.
    bool couldHold(int start, int end, const QString &inserted) const;
    // The field's text, caret and selection, which a late paste must find as
    // they were when it was asked for.
    QString editState() const;
    // Pastes the clipboard, or with `primary` the X selection: without
    // waiting where the desktop allows, else as Qt's clipboard gives it.
    void pasteOrWait(bool primary);

    // Counts the pastes asked for: a later one takes the place of one still
    // on its way.
    int pastes_ = 0;
};

// A picture stretched over the control (scaled contents). One made at the
// control's size in the screen's pixels is drawn as it is: QLabel would
// first copy it for a stretch to the same size.
class StretchedPicture : public QLabel {
    Q_OBJECT

public:
    explicit StretchedPicture(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Drawn the same in every style: an etched frame whose top line runs through
// the middle of the caption, and the caption over it.
class EtchedGroupBox : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A push button with an 18 x 18 glyph, and another for when it is disabled,
// made only once it is. Enter is not its own to handle: the window decides,
// by the modifiers, whether Enter presses a button and which. It shows the
// keyboard focus however it got it, also when it is the default button, which
// some styles draw the same as a focused one.
class BitButton : public QPushButton {
    Q_OBJECT

public:
    BitButton(const QString &caption, const QPixmap &glyph, std::function<QPixmap()> disabledGlyph, QWidget *parent);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<QPixmap()> disabledGlyph_;
};
