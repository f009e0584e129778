// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The message boxes: the failure box, the error box for an exception that
// escapes an event handler, that either can only be closed, and the full
// stop an error's text gets.

#include "formtest.h"
#include "messages.h"

#include <QLineEdit>
#include <QPushButton>

class TestMessages : public FormTest {
    Q_OBJECT

private slots:
    void failureBox();
    void boxesCanOnlyBeClosed();
    void fullStopRule_data();
    void fullStopRule();
    void errorBoxForEscapingException();
};

void TestMessages::failureBox()
{
    showAndActivate();
    selectKind(1);
    form->Edit1->setText(QStringLiteral("earlier"));
    form->Edit3->setText(QStringLiteral("20a"));
    form->Edit4->setText(QStringLiteral("abc"));
    const auto seen = dismissNextBox();
    QTest::keyClick(form->Edit4, Qt::Key_Return);

    QCOMPARE(seen->title, QStringLiteral("Mivosk"));
    QCOMPARE(seen->text, QStringLiteral("请检查你输入的数据!!"));
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(seen->okIsDefaultAndEscape);
    QVERIFY(seen->modal);
    QCOMPARE(form->Edit1->text(), QStringLiteral("earlier"));
    QCOMPARE(form->Edit3->text(), QStringLiteral("20a"));
    QCOMPARE(form->Edit4->text(), QStringLiteral("abc"));
}

// A box that could be minimised would hide the window with it, and leave the
// program waiting unseen; its close button acts as its OK button.
void TestMessages::boxesCanOnlyBeClosed()
{
    showAndActivate();
    const auto failure = dismissNextBox();
    form->Edit3->setText(QStringLiteral("x"));
    form->BitBtn1->click();
    ThrowingObject thrower;
    const auto error = dismissNextBox();
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);

    for (const auto &box : {failure, error}) {
        QVERIFY(box->flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(box->flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(box->flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(box->flags & Qt::WindowContextHelpButtonHint));
    }
    // Wide enough that a window manager shows the caption in full.
    QCOMPARE(error->text, QStringLiteral("测试错误."));
    QVERIFY2(error->width >= failure->width,
             qPrintable(QStringLiteral("error box %1 px, failure box %2 px").arg(error->width).arg(failure->width)));
}

void TestMessages::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letter") << "Access denied"
                            << "Access denied.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    QTest::newRow("question mark") << "Why?"
                                   << "Why?.";
    QTest::newRow("chinese") << "错误"
                             << "错误.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("space") << "Trailing "
                           << "Trailing ";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("comma") << "a,"
                           << "a,";
    QTest::newRow("hyphen") << "a-"
                            << "a-";
    QTest::newRow("closing parenthesis") << "(a)"
                                         << "(a)";
    QTest::newRow("slash sorts after") << "a/"
                                       << "a/.";
}

void TestMessages::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

void TestMessages::errorBoxForEscapingException()
{
    ThrowingObject thrower;
    const auto seen = dismissNextBox();
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);

    QCOMPARE(seen->title, QStringLiteral("Mivosk"));
    QCOMPARE(seen->text, QStringLiteral("测试错误."));
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(seen->modal);

    // The program carries on: events are still delivered.
    showAndActivate();
    form->BitBtn1->click();
    QCOMPARE(form->Edit1->text(), QStringLiteral("0.000"));
}

MIVOSK_FORM_TEST_MAIN(TestMessages)

#include "tst_messages.moc"
