// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The list window as a user works it: blocks pasted as spreadsheets put
// them on the clipboard, the keyboard, a copy back, and the file saved,
// weighed as the command line weighs it, and reopened unchanged; a file
// that is no list refused with the list kept.

#include "partsmodel.h"
#include "partswindow.h"
#include "weighlist.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

using mivosk::partslist::Column;

constexpr int col(Column column) { return static_cast<int>(column); }

// The total row of the command line's weighing of a file.
QString weighedTotal(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty text, which equals no total, so the comparison in the
    // calling test fails.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::string output;
    // The engine pulls the file's bytes through the first callback and hands its output to the
    // second in pieces, which are joined here before they are split into lines.
    mivosk::listfile::weighList(
        [&file](char *buffer, std::size_t size) {
            return static_cast<std::ptrdiff_t>(file.read(buffer, static_cast<qint64>(size)));
        },
        {"list.csv", ".", false},
        [&output](std::string_view text) {
            output += text;
            return true;
        },
        [](std::string_view) { return true; });
    const QStringList lines = QString::fromStdString(output).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The total is the last comma-separated field of the last line. Empty parts are skipped above,
    // so the line break that ends the output does not count as a last line.
    return lines.isEmpty() ? QString() : lines.last().section(u',', -1);
}

// Keys as a user types them: each to the widget that has the focus, so the
// first to the table, which opens the cell's editor, the rest to that.
void type(const QString &text)
{
    // The focus is looked up again for every key, because the first one moves it from the table to
    // the editor. Keys are sent as Latin-1, so Chinese text cannot be typed this way.
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Answers the next message box with `button`, and keeps its text.
void answerNextBox(QMessageBox::StandardButton button, QString *text = nullptr)
{
    // Call this before the step that opens the box: that step blocks in the box's own event loop,
    // where the timer then fires. `text` has to live until then.
    QTimer::singleShot(0, [button, text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // The text is read before the click, which closes the box. `button` has to be one that
            // the box offers.
            if (text)
                *text = box->text();
            box->button(button)->click();
        }
    });
}

} // namespace

// Each test works on its own window. Pasted text is handed straight to pasteText and copies are
// read from copiedText, so the cases do not depend on what the desktop's clipboard holds.
class TestPartsWindow : public QObject {
    Q_OBJECT

private slots:
    void pasteFromASpreadsheet_data();
    void pasteFromASpreadsheet();
    void enterMovesDownAndTypingEdits();
    void redoKeys_data();
    void redoKeys();
    void announcementNamesTheBadCells_data();
    void announcementNamesTheBadCells();
    void copyGivesTabSeparatedCells();
    void savedListReopensUnchanged();
    void fileThatIsNoListKeepsTheList();
    void pdfHoldsTheList();
};

// `parts` is the number of rows the paste should fill, 0 for one that is refused. In the first
// case the columns are found by name: 135.840 x 12 + 3.770 = 1633.850.
void TestPartsWindow::pasteFromASpreadsheet_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QString>("total");

    // LibreOffice puts a block on the clipboard as text/plain: tab-separated
    // rows, a cell with a tab or a line break quoted.
    QTest::newRow("with the header row, columns in another order")
        << QStringLiteral("数量\t类型\t规格\t长度\n12\t槽钢\t20a\t6000\n\t角钢\t50x50x5\t1000\n") << 2
        << QStringLiteral("1633.850");
    // The names are matched in English too, and length stands before diameter here: taken by
    // position, the cells would land in the wrong columns.
    QTest::newRow("English header and CRLF")
        << QStringLiteral("kind\tlength\tdiameter\r\nround bar\t1000\t20\r\n") << 1 << QStringLiteral("2.466");
    // Without a header the cells keep the table's order, so three empty ones stand between
    // designation and length. The last row needs no line break: 135.840 + 158.480 = 294.320.
    QTest::newRow("rows without a header, from the first cell")
        << QStringLiteral("槽钢\t20a\t\t\t\t6000\n槽钢\t20a\t\t\t\t7000") << 2 << QStringLiteral("294.320");
    // Once unquoted, the cell holds a tab, which no field may contain, so nothing of the row is
    // entered.
    QTest::newRow("a quoted cell with a tab is refused whole")
        << QStringLiteral("槽钢\t\"20\ta\"\t\t\t\t6000\n") << 0 << QStringLiteral("0.000");
}

void TestPartsWindow::pasteFromASpreadsheet()
{
    QFETCH(QString, text);
    QFETCH(int, parts);
    QFETCH(QString, total);

    PartsWindow window;
    // The result is not checked here, because one case is refused; the row count and the undo
    // count below tell the two outcomes apart.
    window.pasteText(text);
    QCOMPARE(window.model()->rowCount() - 1, parts);
    QCOMPARE(window.model()->totalText(), total);
    QCOMPARE(window.model()->undoStack()->count(), parts ? 1 : 0);
    // Several changed rows are announced by their number and the total only; a single row is
    // announced with its weight, as the tests below expect.
    if (parts > 1)
        QCOMPARE(window.weighedAnnouncement(0, parts - 1),
                 QStringLiteral("%1 行已更改, 合计 %2 kg").arg(parts).arg(total));
}

void TestPartsWindow::enterMovesDownAndTypingEdits()
{
    PartsWindow window;
    window.show();
    // The keys go to whichever widget has the focus, so the window has to be on the screen before
    // any is sent.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView *table = reinterpret_cast<QTableView *>(window.table());
    table->setCurrentIndex(window.model()->index(0, col(Column::Kind)));
    table->setFocus();
    type(QStringLiteral("channel"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab commits and moves on, leaving the next cell unedited.
    QTRY_COMPARE(table->currentIndex().column(), col(Column::Designation));
    // With the focus back on the table, the next typed key opens a new editor in the designation
    // cell.
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(window.model()->index(0, col(Column::Kind)).data().toString(), QStringLiteral("channel"));
    type(QStringLiteral("20a"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor commits once the key's event is done.
    QTRY_COMPARE(table->currentIndex().row(), 1);
    // Return goes down within the column, unlike Tab, which goes along the row.
    QCOMPARE(table->currentIndex().column(), col(Column::Designation));
    // Return left the current cell in row 1, so the length has to be aimed at row 0 again.
    table->setCurrentIndex(window.model()->index(0, col(Column::Length)));
    type(QStringLiteral("6000"));
    // Key_Enter is the keypad's key and Key_Return the main one; both have to commit the editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QTRY_COMPARE(window.model()->index(0, PartsModel::WeightColumn).data().toString(), QStringLiteral("135.840"));
    QCOMPARE(window.totalText(), QStringLiteral("合计: 135.840 kg"));
    QVERIFY(window.isWindowModified());
    // What a screen reader is told, wherever the focus is.
    QCOMPARE(window.weighedAnnouncement(0, 0), QStringLiteral("第 1 行 单重 135.840 kg, 合计 135.840 kg"));
    // The notice is never shown, so it is found among the window's children by its accessible
    // name, which is what gets spoken.
    const auto notices = window.findChildren<QWidget *>();
    QVERIFY(std::any_of(notices.begin(), notices.end(), [](const QWidget *w) {
        return w->accessibleName() == QStringLiteral("第 1 行 单重 135.840 kg, 合计 135.840 kg");
    }));
    // One undo takes back the last committed cell, the length, and no more.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.model()->index(0, col(Column::Length)).data().toString(), QString());
}

void TestPartsWindow::redoKeys_data()
{
    QTest::addColumn<QKeySequence>("keys");

    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    // What Windows users press; elsewhere Qt may give it to redo or not.
    if (QGuiApplication::platformName() == QStringLiteral("windows"))
        QTest::newRow("Ctrl+Y, on Windows") << QKeySequence(Qt::CTRL | Qt::Key_Y);
}

void TestPartsWindow::redoKeys()
{
    QFETCH(QKeySequence, keys);

    PartsWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // Shortcuts reach only the active window, and activation may come late, so the test waits for
    // it before pressing any.
    QTRY_VERIFY(window.isActiveWindow());
    // The cell is set through the model, so no editor is open that could take the undo and redo
    // keys for its own text.
    QVERIFY(window.model()->setData(window.model()->index(0, col(Column::Length)), QStringLiteral("6000")));
    QTest::keySequence(&window, QKeySequence(QKeySequence::Undo));
    // Checked before the redo: if undo had done nothing, the cell would still hold 6000 and the
    // last comparison would pass without any redo.
    QCOMPARE(window.model()->index(0, col(Column::Length)).data().toString(), QString());
    QTest::keySequence(&window, keys);
    QCOMPARE(window.model()->index(0, col(Column::Length)).data().toString(), QStringLiteral("6000"));
}

// The cells are in column order, and those left off at the end stay empty. Only a first row is
// filled, so a row that fails leaves the total at 0.000.
void TestPartsWindow::announcementNamesTheBadCells_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("said");

    QTest::newRow("a weight") << QStringList{"槽钢", "20a", "", "", "", "6000", "", "2"}
                              << QStringLiteral("第 1 行 单重 135.840 kg, 合计 271.680 kg");
    QTest::newRow("a factor that is no number")
        << QStringList{"槽钢", "20a", "", "", "", "6000", "abc"}
        << QStringLiteral("第 1 行 单重 请检查你输入的数据!!, 有误: 比例系数, 合计 0.000 kg");
    // A designation that is missing from the tables has its own message, apart from the one for
    // input that cannot be read.
    QTest::newRow("a designation not in the tables")
        << QStringList{"槽钢", "xx", "", "", "", "6000"}
        << QStringLiteral("第 1 行 单重 无此规格, 有误: 规格, 合计 0.000 kg");
    // Width is not read for a channel, so its 200 is at fault just as the quantity of -1 is. Both
    // are named, in column order.
    QTest::newRow("a cell the kind does not use and a bad quantity")
        << QStringList{"槽钢", "20a", "", "", "200", "6000", "", "-1"}
        << QStringLiteral("第 1 行 单重 请检查你输入的数据!!, 有误: 宽度、数量, 合计 0.000 kg");
}

void TestPartsWindow::announcementNamesTheBadCells()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, said);

    PartsWindow window;
    QVERIFY(window.model()->setBlock(0, 0, {cells}, QStringLiteral("typed")));
    // Rows are counted from 0 in the call and from 1 in the spoken text, and the last row is
    // included.
    QCOMPARE(window.weighedAnnouncement(0, 0), said);
}

void TestPartsWindow::copyGivesTabSeparatedCells()
{
    PartsWindow window;
    window.pasteText(QStringLiteral("类型\t规格\t长度\t数量\n槽钢\t20a\t6000\t12\n"));
    auto *table = reinterpret_cast<QTableView *>(window.table());
    // The selection runs from length to the computed subtotal. The empty factor between them has
    // to come out as an empty cell, or the later ones would shift when pasted back.
    table->selectionModel()->select(QItemSelection(window.model()->index(0, col(Column::Length)),
                                                   window.model()->index(0, PartsModel::SubtotalColumn)),
                                    QItemSelectionModel::ClearAndSelect);
    QCOMPARE(window.copiedText(), QStringLiteral("6000\t\t12\t135.840\t1630.080\n"));
}

// Fifty rows pasted, saved, weighed by the command line's rules to the
// same total, and opened again as they were.
void TestPartsWindow::savedListReopensUnchanged()
{
    QString block = QStringLiteral("类型\t规格\t外径/直径\t壁厚/厚度\t宽度\t长度\t比例系数\t数量\n");
    // Odd rows are channels and even rows plates. The quantity i % 7 is 0 for rows such as 7 and
    // 21; these still count as weighed, as the single row left out below shows.
    for (int i = 0; i < 50; ++i)
        block += i % 2 ? QStringLiteral("槽钢\t20a\t\t\t\t%1\t\t%2\n").arg(1000 + i * 37).arg(i % 7)
                       : QStringLiteral("钢板\t\t\t%1\t%2\t%3\t1.05\t\n").arg(6 + i % 5).arg(200 + i).arg(1500 + i);
    // The quoted length 1,000 is not read as a number, so this is the one row left out. Its comma
    // also makes the saved file quote the cell.
    block += QStringLiteral("圆钢\t\t20\t\t\t\"1,000\"\t\t\n");
    PartsWindow window;
    QVERIFY(window.pasteText(block));
    QCOMPARE(window.model()->rowCount() - 1, 51);
    QCOMPARE(window.model()->leftOut(), quint64(1));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("零件.csv"));
    QVERIFY(window.saveFile(path));
    QVERIFY(!window.isWindowModified());
    // [*] is Qt's placeholder for the mark of a modified window; windowTitle() returns it as it
    // was set, even when the list is saved.
    QCOMPARE(window.windowTitle(), QStringLiteral("零件.csv[*] - 零件清单 - Mivosk"));
    QCOMPARE(weighedTotal(path), window.model()->totalText());

    PartsWindow reopened;
    QVERIFY(reopened.openFile(path));
    // The sizes are compared first, because the loop uses the first list's size to index both.
    QCOMPARE(reopened.model()->parts().size(), window.model()->parts().size());
    for (std::size_t i = 0; i < window.model()->parts().size(); ++i)
        QCOMPARE(reopened.model()->parts()[i].cells, window.model()->parts()[i].cells);
    QCOMPARE(reopened.model()->totalText(), window.model()->totalText());
    // Saving the reopened list must give the same bytes, so opening and saving over and over does
    // not alter a file.
    QVERIFY(reopened.saveFile(dir.filePath(QStringLiteral("again.csv"))));
    QFile first(path), second(dir.filePath(QStringLiteral("again.csv")));
    QVERIFY(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    QCOMPARE(second.readAll(), first.readAll());
}

void TestPartsWindow::fileThatIsNoListKeepsTheList()
{
    PartsWindow window;
    window.pasteText(QStringLiteral("槽钢\t20a\t\t\t\t6000\n"));
    QTemporaryDir dir;
    QFile binary(dir.filePath(QStringLiteral("picture.csv")));
    QVERIFY(binary.open(QIODevice::WriteOnly));
    // The length is given because the data holds NUL bytes: 8 bytes of signature and 3 NULs make
    // 11. Without it the array would end at the first NUL.
    binary.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
    binary.close();
    QString said;
    // Set up before openFile, which does not return until its message is answered.
    answerNextBox(QMessageBox::Ok, &said);
    QVERIFY(!window.openFile(binary.fileName()));
    QVERIFY2(said.contains(QStringLiteral("NUL")), qPrintable(said));
    QCOMPARE(window.model()->totalText(), QStringLiteral("135.840"));
    // The pasted row was never saved, and a failed open must not make it pass for saved.
    QVERIFY(window.isWindowModified());
}

// The PDF, read back by pdftotext where the test run names it: the title,
// the header row on every page, every part, the total, the page numbers.
void TestPartsWindow::pdfHoldsTheList()
{
    QString block = QStringLiteral("类型\t规格\t长度\t数量\t备注\n");
    // The lengths 1000 to 1119 are all different, so each part can be looked for in the PDF's text
    // by its own number.
    for (int i = 0; i < 120; ++i)
        block += QStringLiteral("槽钢\t20a\t%1\t%2\t\n").arg(1000 + i).arg(1 + i % 3);
    block += QStringLiteral("槽钢\t99z\t1000\t\t\n");
    PartsWindow window;
    QVERIFY(window.pasteText(block));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    QVERIFY(window.exportPdf(pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The export and the file's signature are checked before the skip below, so they are tested
    // even where pdftotext is not named.
    QVERIFY(file.read(5) == "%PDF-");

    const QString pdftotext = qEnvironmentVariable("MIVOSK_PDFTOTEXT");
    if (pdftotext.isEmpty())
        QSKIP("MIVOSK_PDFTOTEXT names no pdftotext here");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    // pdftotext ends each page with a form feed, so splitting there gives the pages; the empty
    // piece after the last one is dropped.
    const QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    // At least two pages are needed, or the checks for a repeated header row and for page numbers
    // would prove little.
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    // The list was pasted and never saved, so the title says that it is unnamed.
    QVERIFY(pages.first().contains(QStringLiteral("零件清单: 未命名")));
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY2(pages[i].contains(QStringLiteral("单重")) && pages[i].contains(QStringLiteral("小计")),
                 qPrintable(QStringLiteral("page %1 has no header row").arg(i + 1)));
        // The page number has to be the last text on its page, counted from 1.
        QVERIFY2(pages[i].trimmed().endsWith(QString::number(i + 1)),
                 qPrintable(QStringLiteral("page %1 ends %2").arg(i + 1).arg(pages[i].trimmed().right(20))));
    }
    const QString text = pages.join(QString());
    for (int i = 0; i < 120; ++i)
        QVERIFY2(text.contains(QString::number(1000 + i)), qPrintable(QString::number(1000 + i)));
    QVERIFY(text.contains(QStringLiteral("无此规格")));
    QVERIFY(text.contains(QStringLiteral("合计: %1 kg").arg(window.model()->totalText())));
    // The row left out is the 99z one; its message is printed in the table, and the foot counts
    // it.
    QVERIFY(text.contains(QStringLiteral("1 行未计入")));
}

QTEST_MAIN(TestPartsWindow)
#include "tst_partswindow.moc"
