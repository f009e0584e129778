// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The parts list as a table for the list window: a row for each part, the
// list engine's columns and after them 单重 and 小计. A row is weighed by the
// core's partslist::weigh as soon as one of its cells changes, so 单重 is
// what the main window shows for the same texts, and the exact total and
// the count of rows left out follow. Every edit (a cell, a pasted block,
// rows inserted or removed) is one step on the model's undo stack; a file
// replaces the rows and starts a new history. A row whose cells are all
// empty is a blank line: not weighed and not counted.
#pragma once

#include "partslist.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QUndoStack>

#include <string>
#include <vector>

class PartsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The table's columns: the engine's, in its order, then the outcome.
    static constexpr int WeightColumn = static_cast<int>(mivosk::partslist::ColumnCount);
    static constexpr int SubtotalColumn = WeightColumn + 1;
    static constexpr int TableColumnCount = SubtotalColumn + 1;

    // Set on a cell that keeps its row from being weighed (Qt::UserRole).
    static constexpr int BadCellRole = Qt::UserRole;

    explicit PartsModel(QObject *parent = nullptr);
    ~PartsModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // One cell, as one undo step; false for a text no field could hold.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Fills the cells from (row, column) with a block of texts, rows added
    // where it runs past the end, as one undo step; the outcome columns are
    // skipped. False, and nothing changed, when a cell is no text a field
    // could hold.
    bool setBlock(int row, int column, const QList<QStringList> &block, const QString &what);
    void insertParts(int row, int count);
    void removeParts(int row, int count);

    // The numbers' decimal separator: the locale's as in the main window, or
    // that of the file the list came from.
    void setDecimalSeparator(const std::string &separator);
    const std::string &decimalSeparator() const { return separator_; }

    std::vector<mivosk::partslist::Row> parts() const;
    // A new list: no undo history, nothing modified.
    void setParts(std::vector<mivosk::partslist::Row> parts);

    QUndoStack *undoStack() { return &undo_; }
    const mivosk::partslist::WeighedRow &weighed(int row) const
    {
        return parts_[static_cast<std::size_t>(row)].weighed;
    }
    QString totalText() const { return total_; }
    quint64 leftOut() const { return leftOut_; }

signals:
    // After a change of the total or of the number of rows left out.
    void totalChanged();
    // After cells of these rows were set, and the rows weighed anew.
    void rowsWeighed(int first, int last);
    // After rows were inserted (count > 0) or removed (count < 0) as such,
    // not as cells set past the end.
    void partsInsertedOrRemoved(int count);

private:
    struct Part {
        mivosk::partslist::Row row;
        mivosk::partslist::WeighedRow weighed;
    };
    class CellsCommand;
    class RowsCommand;

    void weigh(Part &part) const;
    void sumUp();
    // What the commands do and undo.
    void putCells(int row, int column, const QList<QStringList> &texts);
    void putRows(int row, const std::vector<mivosk::partslist::Row> &rows);
    void takeRows(int row, int count);

    std::vector<Part> parts_;
    std::string separator_ = ".";
    QString total_ = QStringLiteral("0.000");
    quint64 leftOut_ = 0;
    QUndoStack undo_;
};
