// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "partsmodel.h"

#include "calculate.h"
#include "controls.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QUndoCommand>

#include <algorithm>
#include <utility>

using mivosk::partslist::Column;
using mivosk::partslist::Row;
using mivosk::partslist::WeighedRow;

namespace {

// Keeps an editable parts list weighed and summed while it changes. Edits enter through setData,
// setBlock, insertParts and removeParts, which push a command on the undo stack; its redo and undo
// call putCells, putRows and takeRows, and these change parts_, weigh the rows concerned, notify
// the views and call sumUp. setParts and setDecimalSeparator work without a command. The table
// shows one row more than parts_ holds, so a row index from a view has to be checked before it is
// used on parts_.
constexpr auto EngineColumns = static_cast<int>(mivosk::partslist::ColumnCount);

// Spaces count as text: a row with a single space in it is weighed and, failing, counts as left
// out.
bool isBlank(const Row &row)
{
    return std::all_of(row.cells.begin(), row.cells.end(), [](const std::string &cell) { return cell.empty(); });
}

// Whether a row of this kind reads the cell; unknown kinds read them all.
bool isUsed(const Row &row, int column)
{
    // The kind, factor and quantity are answered for here because they go with every kind;
    // columnsOf is asked about the rest.
    const auto kind = mivosk::partslist::kindNamed(row.cells[0]);
    if (!kind || column == static_cast<int>(Column::Kind) || column == static_cast<int>(Column::Factor) ||
        column == static_cast<int>(Column::Quantity))
        return true;
    const auto used = mivosk::partslist::columnsOf(*kind);
    return std::find(used.begin(), used.end(), static_cast<Column>(column)) != used.end();
}

} // namespace

// Cells set from a block: what they held before, and how many parts there
// were, for the undo.
class PartsModel::CellsCommand : public QUndoCommand {
public:
    // Saves the old cells in the constructor, because pushing the command on the stack runs redo
    // at once. before_ has the same shape as texts_, with empty text for rows that do not exist
    // yet.
    CellsCommand(PartsModel *model, int row, int column, QList<QStringList> texts, const QString &what)
        : QUndoCommand(what),
          model_(model),
          row_(row),
          column_(column),
          texts_(std::move(texts)),
          partsBefore_(static_cast<int>(model->parts_.size()))
    {
        for (int r = 0; r < texts_.size(); ++r) {
            QStringList old;
            for (int c = 0; c < texts_[r].size(); ++c) {
                const auto at = static_cast<std::size_t>(row_ + r);
                old.append(
                    at < model->parts_.size()
                        ? QString::fromStdString(model->parts_[at].row.cells[static_cast<std::size_t>(column_ + c)])
                        : QString());
            }
            before_.append(old);
        }
    }

    void redo() override { model_->putCells(row_, column_, texts_); }
    void undo() override
    {
        // The cells go back first, while all the rows still exist, and then the rows that redo had
        // added are taken off the end. With 3 parts, a block of two rows at row 3 makes 5; undo
        // empties rows 3 and 4 and removes both.
        model_->putCells(row_, column_, before_);
        const int added = static_cast<int>(model_->parts_.size()) - partsBefore_;
        if (added > 0)
            model_->takeRows(partsBefore_, added);
    }

private:
    PartsModel *model_;
    int row_;
    int column_;
    QList<QStringList> texts_;
    QList<QStringList> before_;
    int partsBefore_;
};

// Rows inserted (or, the other way round, removed).
class PartsModel::RowsCommand : public QUndoCommand {
public:
    // One class serves both directions: with insert_ false, redo takes the rows out and undo puts
    // the saved ones back. Only the cells are saved, as putRows weighs the rows again.
    RowsCommand(PartsModel *model, int row, std::vector<Row> rows, bool insert, const QString &what)
        : QUndoCommand(what),
          model_(model),
          row_(row),
          rows_(std::move(rows)),
          insert_(insert)
    {
    }

    void redo() override { insert_ ? put() : take(); }
    void undo() override { insert_ ? take() : put(); }

private:
    void put()
    {
        model_->putRows(row_, rows_);
        // Sent with the number of rows, positive here and negative in take. Rows that putCells
        // adds for a block do not cause it.
        emit model_->partsInsertedOrRemoved(static_cast<int>(rows_.size()));
    }
    void take()
    {
        model_->takeRows(row_, static_cast<int>(rows_.size()));
        emit model_->partsInsertedOrRemoved(-static_cast<int>(rows_.size()));
    }

    PartsModel *model_;
    int row_;
    std::vector<Row> rows_;
    bool insert_;
};

PartsModel::PartsModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

PartsModel::~PartsModel() = default;

// One row more than there are parts: typing into it adds one.
int PartsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(parts_.size()) + 1;
}

int PartsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : TableColumnCount; }

QVariant PartsModel::data(const QModelIndex &index, int role) const
{
    // The row for a new part has no Part behind it. Apart from the alignment of the calculated
    // columns it has nothing to show, and this check keeps parts_ from being indexed past its end.
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= parts_.size())
        return role == Qt::TextAlignmentRole && index.column() >= WeightColumn
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    const Part &part = parts_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // Finds the first error that names this column. The pointer leads into the part's own list of
    // errors, so it is good only until the part is weighed again.
    const auto errorOf = [&part, column]() -> const mivosk::partslist::CellError * {
        for (const auto &error : part.weighed.errors)
            if (static_cast<int>(error.column) == column)
                return &error;
        return nullptr;
    };
    switch (role) {
    // Both roles give the stored text, so an editor opens on exactly what the cell shows.
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column < EngineColumns)
            return QString::fromStdString(part.row.cells[static_cast<std::size_t>(column)]);
        return QString::fromStdString(column == WeightColumn ? part.weighed.weight : part.weighed.subtotal);
    case Qt::TextAlignmentRole:
        return column >= WeightColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case BadCellRole:
        return errorOf() != nullptr;
    case Qt::ForegroundRole:
        // The weight's cell is red for any outcome but a weight, as it then holds a message. A
        // blank row has such an outcome too, but no text to colour.
        if (errorOf() || (column == WeightColumn && part.weighed.outcome != WeighedRow::Outcome::Weight))
            return QBrush(QColor(0xB0, 0x00, 0x00));
        return {};
    case Qt::BackgroundRole:
        // The cell to blame shows even when it is empty; the cells the kind
        // does not read are in the window's face colour.
        if (errorOf())
            return QBrush(QColor(0xFF, 0xD8, 0xD8));
        // Reached only by cells without an error, so a filled cell that is blamed keeps the
        // error's colour.
        if (column < EngineColumns && !isUsed(part.row, column))
            return QGuiApplication::palette().brush(QPalette::Window);
        return {};
    case Qt::ToolTipRole:
        if (const auto *error = errorOf())
            return QString::fromStdString(error->reason);
        return {};
    default:
        return {};
    }
}

QVariant PartsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1, the row for a new part included.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < EngineColumns) {
        const std::string_view name = mivosk::partslist::ColumnNames[static_cast<std::size_t>(section)].chinese;
        // The length is passed along because a string_view need not end in a null character.
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    return section == WeightColumn ? QStringLiteral("单重") : QStringLiteral("小计");
}

Qt::ItemFlags PartsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The calculated columns can be selected, but not typed into.
    if (index.column() >= WeightColumn)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // May be one past the last part; the comparison with the size has to come before the row is
    // used as an index. In the row for a new part every column of the list is editable.
    const auto row = static_cast<std::size_t>(index.row());
    // A cell the kind does not read is shown disabled, unless it holds
    // text, which must be seen to be cleared.
    if (row < parts_.size() && !isUsed(parts_[row].row, index.column()) &&
        parts_[row].row.cells[static_cast<std::size_t>(index.column())].empty())
        return Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool PartsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() >= WeightColumn)
        return false;
    const QString column = headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    // A single cell is a block of one, so typing goes through the same checks and the same undo as
    // a pasted block.
    return setBlock(index.row(), index.column(), {{value.toString()}}, tr("edit %1").arg(column));
}

// Takes a block as a whole or not at all: one cell that cannot be held refuses it before anything
// has changed. Returns true also when the block changes nothing.
bool PartsModel::setBlock(int row, int column, const QList<QStringList> &block, const QString &what)
{
    QList<QStringList> texts;
    for (const QStringList &cells : block) {
        // Cells that would fall on the calculated columns are cut off: four cells set two columns
        // before them keep the first two. The lower bound of 0 matters because mid takes a length
        // of -1 as all the rest.
        QStringList kept = cells.mid(0, std::max(0, EngineColumns - column));
        for (const QString &cell : kept)
            if (!TextField::holdable(cell))
                return false;
        texts.append(kept);
    }
    if (texts.isEmpty() || row < 0 || column < 0 || column >= EngineColumns)
        return false;
    // Cells set to what they hold (an empty cell cleared) are no step.
    const auto holds = [this, row, column](qsizetype r, const QStringList &cells) {
        // A row past the last part holds nothing to compare with, so a block that reaches it
        // counts as a change.
        const auto at = static_cast<std::size_t>(row + r);
        if (at >= parts_.size())
            return false;
        for (qsizetype c = 0; c < cells.size(); ++c)
            if (QString::fromStdString(parts_[at].row.cells[static_cast<std::size_t>(column + c)]) != cells[c])
                return false;
        return true;
    };
    bool unchanged = true;
    for (qsizetype r = 0; r < texts.size() && unchanged; ++r)
        unchanged = holds(r, texts[r]);
    // The stack takes over the command and runs its redo, so the cells are set by the time push
    // returns.
    if (!unchanged)
        undo_.push(new CellsCommand(this, row, column, std::move(texts), what));
    return true;
}

void PartsModel::insertParts(int row, int count)
{
    // The row for a new part and anything beyond it mean the end of the list, a negative row its
    // start.
    row = std::clamp(row, 0, static_cast<int>(parts_.size()));
    undo_.push(new RowsCommand(this, row, std::vector<Row>(static_cast<std::size_t>(count)), true, tr("insert rows")));
}

void PartsModel::removeParts(int row, int count)
{
    // Leaves the row for a new part out of a selection: with 3 parts, two rows from row 2 become
    // one, and one row from row 3 becomes none, which makes no undo step.
    count = std::min(count, static_cast<int>(parts_.size()) - row);
    if (row < 0 || count <= 0)
        return;
    // Copied before the push, whose redo erases them; undo needs their cells.
    std::vector<Row> removed;
    for (int r = row; r < row + count; ++r)
        removed.push_back(parts_[static_cast<std::size_t>(r)].row);
    undo_.push(new RowsCommand(this, row, std::move(removed), false, tr("remove rows")));
}

// How a cell's text reads as a number depends on the separator, so all the parts are weighed anew.
// Their cells stay as they are, and the change cannot be undone from the stack.
void PartsModel::setDecimalSeparator(const std::string &separator)
{
    separator_ = separator;
    for (Part &part : parts_)
        weigh(part);
    // An empty list has no last part to form the range with.
    if (!parts_.empty())
        emit dataChanged(index(0, 0), index(static_cast<int>(parts_.size()) - 1, TableColumnCount - 1));
    sumUp();
}

// In the order of the table and with blank rows among them, but without the row for a new part.
std::vector<Row> PartsModel::parts() const
{
    std::vector<Row> rows;
    for (const Part &part : parts_)
        rows.push_back(part.row);
    return rows;
}

// Replaces the whole list. The undo stack is emptied with it, as its commands hold row numbers and
// cells of the old one. The total follows after the reset has ended, so that a receiver of
// totalChanged finds the model complete.
void PartsModel::setParts(std::vector<Row> rows)
{
    beginResetModel();
    parts_.clear();
    for (Row &row : rows) {
        Part part{std::move(row), {}};
        weigh(part);
        parts_.push_back(std::move(part));
    }
    endResetModel();
    undo_.clear();
    sumUp();
}

void PartsModel::weigh(Part &part) const
{
    // A blank row gets an outcome but no text and no errors, so that a freshly inserted row is not
    // shown as a mistake.
    if (isBlank(part.row)) {
        part.weighed = {WeighedRow::Outcome::Invalid, {}, {}, {}};
        return;
    }
    part.weighed = mivosk::partslist::weigh(part.row, separator_);
    // A row that is no row of the list fails as the window fails input.
    if (part.weighed.outcome == WeighedRow::Outcome::Invalid)
        part.weighed.weight = mivosk::CheckInputMessage;
}

void PartsModel::sumUp()
{
    // Summed anew from all the parts rather than adjusted by differences, using the outcomes
    // already stored; a part therefore has to be weighed before this is called.
    mivosk::partslist::Total total;
    for (const Part &part : parts_)
        if (!isBlank(part.row))
            total.add(part.weighed);
    const QString text = QString::fromStdString(total.text());
    // Both are compared because one can change alone: another bad row leaves the total as it is
    // but raises the count.
    if (text == total_ && total.leftOut() == leftOut_)
        return;
    total_ = text;
    leftOut_ = total.leftOut();
    emit totalChanged();
}

void PartsModel::putCells(int row, int column, const QList<QStringList> &texts)
{
    // The list grows before any cell is set, since inserting can move the parts that the
    // references below point to. With 3 parts, two rows of text at row 3 need 5, so two blank ones
    // are added.
    const int needed = row + static_cast<int>(texts.size());
    if (needed > static_cast<int>(parts_.size()))
        putRows(static_cast<int>(parts_.size()), std::vector<Row>(static_cast<std::size_t>(needed) - parts_.size()));
    for (int r = 0; r < texts.size(); ++r) {
        Part &part = parts_[static_cast<std::size_t>(row + r)];
        for (int c = 0; c < texts[r].size(); ++c)
            part.row.cells[static_cast<std::size_t>(column + c)] = texts[r][c].toStdString();
        weigh(part);
    }
    // The whole rows: their outcome, and which cells the kind reads.
    emit dataChanged(index(row, 0), index(row + static_cast<int>(texts.size()) - 1, TableColumnCount - 1));
    sumUp();
    // Sent last, when the weights and the total are both up to date.
    emit rowsWeighed(row, row + static_cast<int>(texts.size()) - 1);
}

// Parts added at the end fill the row for a new part, which the view keeps
// where it is (its editor, the current cell), and new rows come after it.
void PartsModel::putRows(int row, const std::vector<Row> &rows)
{
    if (rows.empty())
        return;
    const bool atEnd = row == static_cast<int>(parts_.size());
    // With 3 parts the table has rows 0 to 3. Adding two at the end is announced as rows 4 and 5:
    // row 3 turns into the first new part, and row 5 is the new empty one.
    const int first = atEnd ? row + 1 : row;
    // Qt wants the announcement before parts_ changes and endInsertRows after it; between the two
    // the views must not be told anything else.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    std::vector<Part> added;
    for (const Row &each : rows) {
        Part part{each, {}};
        weigh(part);
        added.push_back(std::move(part));
    }
    parts_.insert(parts_.begin() + row, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    endInsertRows();
    // Row 3 of that example was not announced as inserted, yet its content is new, so the view has
    // to be told to read it again.
    if (atEnd)
        emit dataChanged(index(row, 0), index(row, TableColumnCount - 1));
    sumUp();
}

// The other way round: the last parts taken leave their first row as the
// row for a new part.
void PartsModel::takeRows(int row, int count)
{
    if (count <= 0)
        return;
    const bool atEnd = row + count == static_cast<int>(parts_.size());
    // The mirror image: of 5 parts, taking rows 3 and 4 is announced as the removal of rows 4 and
    // 5. Row 3 stays and becomes the empty row.
    const int first = atEnd ? row + 1 : row;
    beginRemoveRows({}, first, first + count - 1);
    parts_.erase(parts_.begin() + row, parts_.begin() + row + count);
    endRemoveRows();
    // The row that stayed has lost its part and is read again as an empty one.
    if (atEnd)
        emit dataChanged(index(row, 0), index(row, TableColumnCount - 1));
    // After endRemoveRows, so that a receiver of totalChanged sees the same number of rows as the
    // model has.
    sumUp();
}
