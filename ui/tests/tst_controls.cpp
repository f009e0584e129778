// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The window's own controls: how the buttons show the focus and which one
// looks like Enter's target, the glyph of a disabled button, the help
// picture kept at the window's size, Tab selecting a field's text, and what
// a field takes from a paste, a drop or a key past its limit.

#include "assets.h"
#include "controls.h"
#include "formtest.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <utility>

class TestControls : public FormTest {
    Q_OBJECT

private slots:
    void focusShownAndEnterTargetLooksDefault();
    void disabledButtonsShowTheirDisabledGlyphs();
    void helpPictureKeptAtTheWindowsSize();
    void tabSelectsWholeText();
    void pastesAreWhatTheFieldShows_data();
    void pastesAreWhatTheFieldShows();
    void keyPastTheLimitIsRefused();
};

void TestControls::focusShownAndEnterTargetLooksDefault()
{
    showAndActivate();
    auto look = [this](QWidget *focus) {
        focus->setFocus();
        return std::pair{form->BitBtn1->grab().toImage(), form->BitBtn2->grab().toImage()};
    };
    const auto [calculateAsDefault, exitPlain] = look(form->Edit2);
    QCOMPARE(QApplication::focusWidget(), form->Edit2);
    QVERIFY(form->BitBtn1->isDefault());
    const auto [calculateFocused, exitStill] = look(form->BitBtn1);
    QVERIFY2(calculateFocused != calculateAsDefault, "the focus on the default button cannot be seen");
    QCOMPARE(exitStill, exitPlain);
    // Enter now presses Exit, which alone looks like the default button.
    const auto [calculateNow, exitFocused] = look(form->BitBtn2);
    QVERIFY(form->BitBtn2->isDefault());
    QVERIFY(!form->BitBtn1->isDefault());
    QVERIFY(exitFocused != exitPlain);
    QVERIFY(calculateNow != calculateAsDefault);
    QVERIFY(calculateNow != calculateFocused);
    const auto [calculateAgain, exitAgain] = look(form->Edit3);
    QCOMPARE(calculateAgain, calculateAsDefault);
    QCOMPARE(exitAgain, exitPlain);
}

// Made only once a button is disabled, also through the window, the glyph is
// the drawn one, not the one Qt would make from the enabled glyph.
void TestControls::disabledButtonsShowTheirDisabledGlyphs()
{
    form->setEnabled(false);
    for (auto [button, glyph] : {std::pair{form->BitBtn1, mivosk::assets::Glyph::Calculate},
                                 std::pair{form->BitBtn2, mivosk::assets::Glyph::Exit}}) {
        const QImage drawn = mivosk::assets::glyph(glyph, QIcon::Disabled).toImage();
        QVERIFY(drawn != mivosk::assets::glyph(glyph, QIcon::Normal).toImage());
        QCOMPARE(button->icon().pixmap(QSize(18, 18), QIcon::Disabled).toImage(), drawn);
        QCOMPARE(button->icon().pixmap(QSize(18, 18), QIcon::Normal).toImage(),
                 mivosk::assets::glyph(glyph, QIcon::Normal).toImage());
    }
}

// With the project's faces the window shows the help picture at a size it
// is kept at, on single and double density, so start-up does not stretch it.
void TestControls::helpPictureKeptAtTheWindowsSize()
{
    for (qreal devicePixelRatio : {1.0, 2.0})
        QVERIFY2(mivosk::assets::helpPictureKept(form->Image1->size(), devicePixelRatio),
                 qPrintable(QStringLiteral("%1 x %2 at %3")
                                .arg(form->Image1->width())
                                .arg(form->Image1->height())
                                .arg(devicePixelRatio)));
}

void TestControls::tabSelectsWholeText()
{
    showAndActivate();
    form->Edit2->setText(QStringLiteral("2.5"));
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Edit2);
    QCOMPARE(form->Edit2->selectedText(), QStringLiteral("2.5"));
    QTest::keyClick(form->Edit2, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(form->Edit1->selectedText(), QStringLiteral("0"));
}

enum class PasteRoute { Shortcut, ContextMenu, Drop };

void TestControls::pastesAreWhatTheFieldShows_data()
{
    QTest::addColumn<PasteRoute>("route");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("refused");
    // The field's text afterwards, and what Enter then computes.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("result");
    const QString blanks(TextField::MaxLength - 4, QLatin1Char(' '));
    for (auto [route, name] :
         {std::pair{PasteRoute::Shortcut, "ctrl+v"}, std::pair{PasteRoute::ContextMenu, "context menu"},
          std::pair{PasteRoute::Drop, "drop"}}) {
        QTest::addRow("%s: Excel cell", name) << route << ""
                                              << "6000\r\n"
                                              << false << "6000"
                                              << "135.840";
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
    QTest::newRow("zero-width space") << PasteRoute::Shortcut << "6000" << QStringLiteral("60\u200B00") << true
                                      << "6000"
                                      << "135.840";
    QTest::newRow("line separator") << PasteRoute::Shortcut << "6000" << QStringLiteral("6000\u2028") << true << "6000"
                                    << "135.840";
    QTest::newRow("escape") << PasteRoute::Shortcut << "6000" << QStringLiteral("\x1b[0m") << true << "6000"
                            << "135.840";
    QTest::newRow("right-to-left override") << PasteRoute::Shortcut << "" << QStringLiteral("\u202E0006") << true << ""
                                            << "0";
    // What a decoder makes of bytes that are no UTF-8.
    QTest::newRow("replacement character") << PasteRoute::Shortcut << "" << QStringLiteral("60\uFFFD00") << true << ""
                                           << "0";
    QTest::newRow("drop: zero-width space") << PasteRoute::Drop << "" << QStringLiteral("60\u200B00") << true << ""
                                            << "0";
    QTest::newRow("up to the limit") << PasteRoute::Shortcut << "" << blanks + "6000" << false << blanks + "6000"
                                     << "135.840";
    // Cut at a limit, these would compute.
    QTest::newRow("one past the limit") << PasteRoute::Shortcut << "" << blanks + " 6000" << true << ""
                                        << "0";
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
void TestControls::pastesAreWhatTheFieldShows()
{
    QFETCH(PasteRoute, route);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(bool, refused);
    QFETCH(QString, shown);
    QFETCH(QString, result);
    showAndActivate();
    selectKind(1);
    form->Edit3->setText(QStringLiteral("20a"));
    form->Edit4->setText(before);
    form->Edit4->setFocus();
    auto *field = static_cast<TextField *>(form->Edit4);
    switch (route) {
    case PasteRoute::Shortcut:
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteRoute::ContextMenu: {
        QApplication::clipboard()->setText(pasted);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, field->rect().center(),
                                  field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &request);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        const auto paste = std::find_if(actions.cbegin(), actions.cend(), [](QAction *action) {
            return action->text().startsWith(QLineEdit::tr("&Paste"));
        });
        QVERIFY(paste != actions.cend());
        (*paste)->trigger();
        menu->close();
        break;
    }
    case PasteRoute::Drop: {
        QMimeData data;
        data.setText(pasted);
        // The drop goes where the drag entered.
        QDragEnterEvent enter(field->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(field->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        // Taken for done, a refused drop that moved text would lose it.
        QCOMPARE(drop.isAccepted(), !refused);
        break;
    }
    }
    if (refused) {
        const std::shared_ptr<BoxSeen> seen = dismissNextBox();
        QVERIFY(QTest::qWaitFor([&seen] { return !seen->title.isEmpty(); }));
        QCOMPARE(seen->text, QStringLiteral("请检查你输入的数据!!"));
    } else {
        QApplication::processEvents();
        QVERIFY(!QApplication::activeModalWidget());
    }
    QCOMPARE(field->text().size(), (refused ? before : before + shown).size());
    QCOMPARE(field->text(), refused ? before : before + shown);

    std::shared_ptr<BoxSeen> seen;
    if (field->text().isEmpty())
        seen = dismissNextBox();
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(seen ? seen->text : form->Edit1->text(), field->text().isEmpty() ? "请检查你输入的数据!!" : result);
}

// Qt would drop the key without a sign.
void TestControls::keyPastTheLimitIsRefused()
{
    showAndActivate();
    const QString full(TextField::MaxLength, QLatin1Char('1'));
    form->Edit4->setText(full);
    form->Edit4->setFocus();
    QTest::keyClick(form->Edit4, Qt::Key_End);
    QTest::keyClick(form->Edit4, Qt::Key_2);
    const std::shared_ptr<BoxSeen> seen = dismissNextBox();
    QVERIFY(QTest::qWaitFor([&seen] { return !seen->title.isEmpty(); }));
    QCOMPARE(seen->text, QStringLiteral("请检查你输入的数据!!"));
    QCOMPARE(form->Edit4->text(), full);
}

MIVOSK_FORM_TEST_MAIN(TestControls)

#include "tst_controls.moc"
