// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The list window's table: rows weighed as their cells change, the cells a
// kind does not read, the cell to blame, the exact total, and every edit,
// pasted block and row change undone and redone as one step.

#include "calculate.h"
#include "partsmodel.h"

#include <QTest>

namespace {

using mivosk::partslist::Column;

// The model's indexes take plain column numbers, and Column does not convert to int by itself.
constexpr int col(Column column) { return static_cast<int>(column); }

// One cell's new text. A case lists these in the order a user would type them, and
// rowsWeighedAsEdited applies them in that order.
struct Edit {
    int row;
    Column column;
    QString text;
};

} // namespace

// Lets a list of edits be stored in a test data column and fetched again. The macro has to stand
// at global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(QList<Edit>)

class TestPartsModel : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test; one ending in _data only supplies the cases for
    // its namesake. Every test builds its own model, so none depends on the order they run in.
    void rowsWeighedAsEdited_data();
    void rowsWeighedAsEdited();
    void cellsTheKindDoesNotRead();
    void blockIsOneUndoStep();
    void everyEditUndoneAndRedone();
    void rowsInsertedAndRemoved();
    void textNoFieldHoldsIsRefused();
    void blankRowsAreNotCounted();
    void aFileStartsANewHistory();
};

// Weights and subtotals have one entry for each row expected to be filled; the blank row that the
// model keeps at the end is not listed.
void TestPartsModel::rowsWeighedAsEdited_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QList<Edit>>("edits");
    QTest::addColumn<QStringList>("weights");
    QTest::addColumn<QStringList>("subtotals");
    QTest::addColumn<QString>("total");
    QTest::addColumn<quint64>("leftOut");
    QTest::addColumn<QList<int>>("badCellsOfLastRow");

    // The expected texts come from the engine's own constants, so a reworded message does not
    // break the cases. Only a pointer is passed, so each constant has to end in a NUL.
    const QString failure = QString::fromUtf8(mivosk::CheckInputMessage.data());
    const QString notFound = QString::fromUtf8(mivosk::NotFoundText.data());
    // The kind is accepted with spaces between its characters. An empty quantity counts as one, so
    // the subtotal equals the weight of 135.840.
    QTest::newRow("a channel typed cell by cell")
        << "." << QList<Edit>{{0, Column::Kind, "槽  钢"}, {0, Column::Designation, "20a"}, {0, Column::Length, "6000"}}
        << QStringList{"135.840"} << QStringList{"135.840"} << "135.840" << quint64(0) << QList<int>{};
    // An unfinished row counts as left out, and the mark falls on the empty designation, the cell
    // still to be filled, not on the kind.
    QTest::newRow("the kind alone is not in the catalogue")
        << "." << QList<Edit>{{0, Column::Kind, "槽  钢"}} << QStringList{notFound} << QStringList{""} << "0.000"
        << quint64(1) << QList<int>{col(Column::Designation)};
    // 135.840 x 12 = 1630.080: the weight column stays the weight of one piece, and only the
    // subtotal takes the quantity.
    QTest::newRow("twelve of them") << "."
                                    << QList<Edit>{{0, Column::Kind, "channel"},
                                                   {0, Column::Designation, "20a"},
                                                   {0, Column::Length, "6000"},
                                                   {0, Column::Quantity, "12"}}
                                    << QStringList{"135.840"} << QStringList{"1630.080"} << "1630.080" << quint64(0)
                                    << QList<int>{};
    // A row that cannot be weighed shows the message in its weight cell, leaves its subtotal empty
    // and adds nothing to the total.
    QTest::newRow("a bad length marked") << "."
                                         << QList<Edit>{{0, Column::Kind, "圆钢"},
                                                        {0, Column::Diameter, "20"},
                                                        {0, Column::Length, "abc"}}
                                         << QStringList{failure} << QStringList{""} << "0.000" << quint64(1)
                                         << QList<int>{col(Column::Length)};
    // The separator governs how cells are read, not how results are shown: 6000,0 is read as 6000,
    // and the weight still has a point.
    QTest::newRow("a decimal comma where the locale has one")
        << "," << QList<Edit>{{0, Column::Kind, "槽钢"}, {0, Column::Designation, "20a"}, {0, Column::Length, "6000,0"}}
        << QStringList{"135.840"} << QStringList{"135.840"} << "135.840" << quint64(0) << QList<int>{};
    // The channel weighs 22.640 kg per metre, so 7000 gives 158.480. The second row fails on its
    // kind, and the total keeps the first row's weight alone.
    QTest::newRow("two rows, one left out") << "."
                                            << QList<Edit>{{0, Column::Kind, "槽钢"},
                                                           {0, Column::Designation, "20a"},
                                                           {0, Column::Length, "7000"},
                                                           {1, Column::Kind, "beam"}}
                                            << QStringList{"158.480", failure} << QStringList{"158.480", ""}
                                            << "158.480" << quint64(1) << QList<int>{col(Column::Kind)};
}

void TestPartsModel::rowsWeighedAsEdited()
{
    QFETCH(QString, separator);
    QFETCH(QList<Edit>, edits);
    QFETCH(QStringList, weights);
    QFETCH(QStringList, subtotals);
    QFETCH(QString, total);
    QFETCH(quint64, leftOut);
    QFETCH(QList<int>, badCellsOfLastRow);

    PartsModel model;
    // Set before the first edit, so that every cell is read with the case's separator.
    model.setDecimalSeparator(separator.toStdString());
    // The edits build on each other: a new model has one blank row, and row 1 can be edited only
    // because filling row 0 added another below it.
    for (const Edit &edit : edits)
        QVERIFY(model.setData(model.index(edit.row, col(edit.column)), edit.text));
    QCOMPARE(model.rowCount(), weights.size() + 1);
    for (int row = 0; row < weights.size(); ++row) {
        QCOMPARE(model.index(row, PartsModel::WeightColumn).data().toString(), weights[row]);
        QCOMPARE(model.index(row, PartsModel::SubtotalColumn).data().toString(), subtotals[row]);
    }
    QCOMPARE(model.totalText(), total);
    QCOMPARE(model.leftOut(), leftOut);
    QList<int> bad;
    // All columns are scanned, the computed ones too, so a mark on a cell that should have none
    // fails the case as well. The row is the last filled one, not the blank row after it.
    for (int column = 0; column < PartsModel::TableColumnCount; ++column)
        if (model.index(static_cast<int>(weights.size()) - 1, column).data(PartsModel::BadCellRole).toBool())
            bad.append(column);
    QCOMPARE(bad, badCellsOfLastRow);
}

// A plate reads thickness, length and width: its designation and diameter
// cells are disabled, until one holds text that must be cleared.
void TestPartsModel::cellsTheKindDoesNotRead()
{
    PartsModel model;
    QVERIFY(model.setData(model.index(0, col(Column::Kind)), QStringLiteral("钢  板")));
    for (const Column column : {Column::Designation, Column::Diameter})
        QVERIFY(!(model.flags(model.index(0, col(column))) & Qt::ItemIsEnabled));
    for (const Column column : {Column::Thickness, Column::Length, Column::Width, Column::Factor, Column::Quantity})
        QVERIFY(model.flags(model.index(0, col(column))) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(model.index(0, PartsModel::WeightColumn)) & Qt::ItemIsEditable));

    // Row 1 is the blank last row. A block can put text into a designation cell that typing could
    // not reach, which is how a plate comes to hold one.
    QVERIFY(model.setBlock(1, 0, {{QStringLiteral("钢板"), QStringLiteral("20a")}}, QStringLiteral("paste")));
    QVERIFY(model.flags(model.index(1, col(Column::Designation))) & Qt::ItemIsEditable);
    QVERIFY(model.index(1, col(Column::Designation)).data(PartsModel::BadCellRole).toBool());
}

// A block pasted past the end adds its rows; one undo takes all of it back.
void TestPartsModel::blockIsOneUndoStep()
{
    PartsModel model;
    // Cells run in column order: kind, designation, diameter, thickness, width, length, factor,
    // quantity. The rows give 135.840 x 2 = 271.680, 3.770 and 4.710 x 4 = 18.840, together
    // 294.290.
    const QList<QStringList> block{{"槽钢", "20a", "", "", "", "6000", "", "2"},
                                   {"角钢", "50x50x5", "", "", "", "1000", "", ""},
                                   {"钢板", "", "", "10", "200", "300", "", "4"}};
    QVERIFY(model.setBlock(0, 0, block, QStringLiteral("paste")));
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.undoStack()->count(), 1);
    QCOMPARE(model.totalText(), QStringLiteral("294.290"));
    model.undoStack()->undo();
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.totalText(), QStringLiteral("0.000"));
    model.undoStack()->redo();
    QCOMPARE(model.rowCount(), 4);
    // Redo has to bring back the weights along with the texts, so a row in the middle of the block
    // is checked besides the total.
    QCOMPARE(model.index(1, PartsModel::WeightColumn).data().toString(), QStringLiteral("3.770"));
    QCOMPARE(model.totalText(), QStringLiteral("294.290"));
}

void TestPartsModel::everyEditUndoneAndRedone()
{
    PartsModel model;
    QVERIFY(model.setBlock(0, 0, {{"槽钢", "20a", "", "", "", "6000"}}, QStringLiteral("paste")));
    QVERIFY(model.setData(model.index(0, col(Column::Length)), QStringLiteral("7000")));
    QVERIFY(model.setData(model.index(0, col(Column::Factor)), QStringLiteral("2")));
    QCOMPARE(model.totalText(), QStringLiteral("316.960"));
    model.undoStack()->undo();
    QCOMPARE(model.totalText(), QStringLiteral("158.480"));
    model.undoStack()->undo();
    QCOMPARE(model.totalText(), QStringLiteral("135.840"));
    model.undoStack()->redo();
    model.undoStack()->redo();
    QCOMPARE(model.totalText(), QStringLiteral("316.960"));
    // Setting cells to what they hold, or clearing empty ones, is no step.
    QVERIFY(model.setData(model.index(0, col(Column::Factor)), QStringLiteral("2")));
    // Both calls succeed although they add no step: true means that the text was accepted, not
    // that something changed.
    QVERIFY(model.setBlock(0, col(Column::Diameter), {{"", "", ""}}, QStringLiteral("clear")));
    QCOMPARE(model.undoStack()->count(), 3);
    QVERIFY(!model.undoStack()->isClean());
    // The clean state is what tells a saved list from a changed one, so clearing a cell that is
    // already empty must not disturb it.
    model.undoStack()->setClean();
    QVERIFY(model.setBlock(0, col(Column::Quantity), {{""}}, QStringLiteral("clear")));
    QVERIFY(model.undoStack()->isClean());
}

void TestPartsModel::rowsInsertedAndRemoved()
{
    PartsModel model;
    QVERIFY(model.setBlock(0, 0, {{"槽钢", "20a", "", "", "", "6000"}, {"槽钢", "20a", "", "", "", "7000"}},
                           QStringLiteral("paste")));
    // Two blank rows go in before row 1: two parts, two blanks and the blank last row make 5, and
    // the 7000 row moves from row 1 to row 3.
    model.insertParts(1, 2);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(model.index(3, col(Column::Length)).data().toString(), QStringLiteral("7000"));
    model.removeParts(0, 1);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.totalText(), QStringLiteral("158.480"));
    // Undoing the removal must put the row back in its old place with its weight: 135.840 +
    // 158.480 = 294.320, with 6000 in row 0 again.
    model.undoStack()->undo();
    QCOMPARE(model.totalText(), QStringLiteral("294.320"));
    QCOMPARE(model.index(0, col(Column::Length)).data().toString(), QStringLiteral("6000"));
    model.undoStack()->undo();
    QCOMPARE(model.rowCount(), 3);
}

// The fields' rule holds for the cells: a paste with a line break inside a
// cell, or more than a field holds, changes nothing.
void TestPartsModel::textNoFieldHoldsIsRefused()
{
    PartsModel model;
    QVERIFY(!model.setData(model.index(0, col(Column::Length)), QStringLiteral("60\n00")));
    // The first cell is acceptable by itself, but the block is refused whole: no row is added and
    // no undo step is left behind.
    QVERIFY(!model.setBlock(0, 0, {{"槽钢", QString(1001, u'2')}}, QStringLiteral("paste")));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.undoStack()->count(), 0);
}

void TestPartsModel::blankRowsAreNotCounted()
{
    PartsModel model;
    // A block's rows may differ in length; a row with no cells and one with empty cells are
    // equally blank.
    QVERIFY(model.setBlock(0, 0, {{"槽钢", "20a", "", "", "", "6000"}, {}, {"", ""}}, QStringLiteral("paste")));
    // With a blank row on top, row 0 shows that such a row has an empty weight cell rather than a
    // message.
    model.insertParts(0, 1);
    QCOMPARE(model.leftOut(), quint64(0));
    QCOMPARE(model.totalText(), QStringLiteral("135.840"));
    QCOMPARE(model.index(0, PartsModel::WeightColumn).data().toString(), QString());
}

void TestPartsModel::aFileStartsANewHistory()
{
    PartsModel model;
    QVERIFY(model.setData(model.index(0, col(Column::Kind)), QStringLiteral("槽钢")));
    mivosk::partslist::Row row;
    row[Column::Kind] = "圆钢";
    row[Column::Diameter] = "20";
    row[Column::Length] = "1000";
    // The edit made before is replaced along with its undo step, so undo cannot bring cells of the
    // old list into the new one.
    model.setParts({row, row});
    QCOMPARE(model.undoStack()->count(), 0);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.totalText(), QStringLiteral("4.932"));
    // Two bars of 2.466 make 4.932. parts() leaves out the blank last row that rowCount()
    // includes, hence 2 against 3.
    QCOMPARE(model.parts().size(), std::size_t{2});
}

// The test class is declared in this source file, so moc's output for it has to be included at the
// end.
QTEST_MAIN(TestPartsModel)
#include "tst_partsmodel.moc"
