// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// How the window presents itself to screen readers: the controls' names and
// roles, fields read whole, edits made through it held to the fields' rule,
// and the result announced.

#include "controls.h"
#include "formtest.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>

class TestAccessibility : public FormTest {
    Q_OBJECT

private slots:
    void accessibleNames_data();
    void accessibleNames();
    void accessibleRoles_data();
    void accessibleRoles();
    void fieldsAreReadWhole_data();
    void fieldsAreReadWhole();
    void editsKeepTheFieldsRule_data();
    void editsKeepTheFieldsRule();
    void resultIsAnnounced_data();
    void resultIsAnnounced();
};

void TestAccessibility::accessibleNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("thirdToFifth"); // names of Edit3, Edit4 and Edit5
    QTest::newRow("pipe") << 0 << QStringList{"外径", "壁厚", "长度"};
    QTest::newRow("channel") << 1 << QStringList{"规格", "长度", "长度"};
    QTest::newRow("ibeam") << 2 << QStringList{"规格", "长度", "长度"};
    QTest::newRow("angle") << 3 << QStringList{"规格", "长度", "长度"};
    QTest::newRow("plate") << 4 << QStringList{"厚度", "长度", "宽度"};
    QTest::newRow("round bar") << 5 << QStringList{"直径", "长度", "长度"};
}

void TestAccessibility::accessibleNames()
{
    QFETCH(int, kind);
    QFETCH(QStringList, thirdToFifth);
    // Through plate first, so a hidden third field keeps its last caption.
    selectKind(kind == 4 ? 0 : 4);
    selectKind(kind == 4 ? 4 : 0);
    selectKind(kind);

    auto nameOf = [](QWidget *widget) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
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

void TestAccessibility::accessibleRoles_data()
{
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

void TestAccessibility::accessibleRoles()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    // As screen readers meet it: shown, with its picture.
    showAndActivate();
    QWidget *widget = control == form->objectName() ? form.get() : form->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // The units note is read out with the window.
    if (widget == form.get())
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("单位:kg,mm"));
}

void TestAccessibility::fieldsAreReadWhole_data()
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
void TestAccessibility::fieldsAreReadWhole()
{
    QFETCH(QString, text);
    showAndActivate();
    form->Edit1->setText(text);
    form->Edit1->setFocus();
    form->Edit1->selectAll();
    QAccessibleTextInterface *field = QAccessible::queryAccessibleInterface(form->Edit1)->textInterface();
    QVERIFY(field);
    QCOMPARE(field->text(0, field->characterCount()), text);
    int start = -1;
    int end = -1;
    field->selection(0, &start, &end);
    QCOMPARE(field->text(start, end), text);
    QCOMPARE(field->cursorPosition(), text.size());
    for (int offset = 0; offset < text.size(); ++offset) {
        field->attributes(offset, &start, &end);
        QVERIFY2(start <= offset && offset < end,
                 qPrintable(QStringLiteral("the run at %1 is [%2, %3)").arg(offset).arg(start).arg(end)));
        const QRect character = field->characterRect(offset);
        QVERIFY(!character.isEmpty());
        const int found = field->offsetAtPoint(character.center());
        QVERIFY2(found == offset || found == offset + 1,
                 qPrintable(QStringLiteral("character %1 is drawn at %2").arg(offset).arg(found)));
    }
}

enum class Edit { Set, Insert, Delete, Replace };

// What screen readers, dictation programs and test robots may do to a field
// (AT-SPI's SetTextContents, InsertText, DeleteText and what Qt makes of
// CutText and PasteText), with offsets in either order or out of range.
void TestAccessibility::editsKeepTheFieldsRule_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    // The field's text afterwards; a refusal shows the failure box and keeps the text.
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");
    const QString full(TextField::MaxLength, QLatin1Char('1'));
    QTest::newRow("set") << "0" << Edit::Set << 0 << 0 << "6000"
                         << "6000" << false;
    QTest::newRow("set a cell") << "0" << Edit::Set << 0 << 0 << "6000\r\n"
                                << "6000" << false;
    QTest::newRow("set 1000 characters") << "0" << Edit::Set << 0 << 0 << full << full << false;
    for (const auto &[name, text] :
         {std::pair{"two cells", QStringLiteral("6000\n3000")}, std::pair{"a tab inside", QStringLiteral("60\t00")},
          std::pair{"zero-width space", QStringLiteral("60\u200B00")},
          std::pair{"line separator", QStringLiteral("6000\u2028")},
          std::pair{"escape", QStringLiteral("\x1b"
                                             "6000")},
          std::pair{"right-to-left override", QStringLiteral("\u202E0006")},
          std::pair{"replacement character", QStringLiteral("60\uFFFD00")},
          std::pair{"NUL", QString(QChar(0)) + QStringLiteral("6000")},
          std::pair{"1001 characters", QString(TextField::MaxLength + 1, QLatin1Char('6'))},
          std::pair{"2 MB", QString(1 << 21, QLatin1Char('6'))}})
        QTest::addRow("set: %s", name) << "20a" << Edit::Set << 0 << 0 << text << "20a" << true;
    QTest::newRow("insert") << "6000" << Edit::Insert << 1 << 1 << "5"
                            << "65000" << false;
    QTest::newRow("insert past the end") << "600" << Edit::Insert << 99 << 99 << "0"
                                         << "6000" << false;
    QTest::newRow("insert before the start") << "600" << Edit::Insert << -3 << -3 << "1"
                                             << "1600" << false;
    QTest::newRow("insert into a full field") << full << Edit::Insert << 500 << 500 << "2" << full << true;
    QTest::newRow("insert a line break") << "6000" << Edit::Insert << 2 << 2 << "\n0"
                                         << "6000" << true;
    QTest::newRow("delete") << "123456" << Edit::Delete << 2 << 5 << ""
                            << "126" << false;
    QTest::newRow("delete backwards") << "123456" << Edit::Delete << 5 << 2 << ""
                                      << "126" << false;
    QTest::newRow("delete past the end") << "123456" << Edit::Delete << 3 << 99 << ""
                                         << "123" << false;
    QTest::newRow("delete everything") << "123456" << Edit::Delete << -1 << 99 << ""
                                       << "" << false;
    QTest::newRow("replace") << "123456" << Edit::Replace << 1 << 3 << "x"
                             << "1x456" << false;
    QTest::newRow("replace backwards") << "123456" << Edit::Replace << 3 << 1 << "x"
                                       << "1x456" << false;
    QTest::newRow("replace with a zero-width space") << "123456" << Edit::Replace << 1 << 3 << "\u200B"
                                                     << "123456" << true;
}

void TestAccessibility::editsKeepTheFieldsRule()
{
    QFETCH(QString, before);
    QFETCH(Edit, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(bool, refused);
    showAndActivate();
    form->Edit3->setText(before);
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(form->Edit3);
    QAccessibleEditableTextInterface *editable = field->editableTextInterface();
    QVERIFY(editable);
    switch (edit) {
    case Edit::Set:
        field->setText(QAccessible::Value, text);
        break;
    case Edit::Insert:
        editable->insertText(start, text);
        break;
    case Edit::Delete:
        editable->deleteText(start, end);
        break;
    case Edit::Replace:
        editable->replaceText(start, end, text);
        break;
    }
    QCOMPARE(form->Edit3->text(), after);
    if (refused) {
        // The box comes once the edit has returned, as it does to an AT-SPI client.
        const std::shared_ptr<BoxSeen> seen = dismissNextBox();
        QVERIFY(QTest::qWaitFor([&seen] { return !seen->title.isEmpty(); }));
        QCOMPARE(seen->text, QStringLiteral("请检查你输入的数据!!"));
        return;
    }
    QApplication::processEvents();
    QVERIFY(!QApplication::activeModalWidget());
    // One step of the undo history, as a key or a paste.
    form->Edit3->undo();
    QCOMPARE(form->Edit3->text(), before);
}

void TestAccessibility::resultIsAnnounced_data()
{
    QTest::addColumn<QString>("designation");
    QTest::addColumn<QString>("length");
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
void TestAccessibility::resultIsAnnounced()
{
    QFETCH(QString, designation);
    QFETCH(QString, length);
    QFETCH(QString, announced);
    showAndActivate();
    selectKind(1);
    form->Edit3->setText(designation);
    form->Edit4->setText(length);
    form->Edit4->setFocus();
    const QList<QWidget *> before = form->findChildren<QWidget *>();
    std::shared_ptr<BoxSeen> seen;
    if (announced.isEmpty())
        seen = dismissNextBox();
    QTest::keyClick(form->Edit4, Qt::Key_Return);

    auto *notice = form->findChild<QWidget *>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly);
    if (announced.isEmpty()) {
        QVERIFY(seen && !seen->text.isEmpty());
        QVERIFY(!notice);
        return;
    }
    QVERIFY(notice);
    QCOMPARE(QApplication::focusWidget(), form->Edit4);
    QCOMPARE(form->findChildren<QWidget *>().size(), before.size() + 1);
    QVERIFY(!notice->isVisible());
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QCOMPARE(accessible->text(QAccessible::Name), announced);
}

MIVOSK_FORM_TEST_MAIN(TestAccessibility)

#include "tst_accessibility.moc"
