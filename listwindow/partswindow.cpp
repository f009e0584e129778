// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "partswindow.h"

#include "accessibility.h"
#include "fonts.h"
#include "Main.h"
#include "partsmodel.h"
#include "platform.h"
#include "weighlist.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <string>
#include <vector>

using mivosk::partslist::Column;

// The table: Enter moves down as in a spreadsheet, also out of an editor.
class PartsTable : public QTableView {
public:
    using QTableView::QTableView;

protected:
    // While an editor is open the state is EditingState and Enter is left to the base class; the
    // step down then comes from closeEditor. Only an Enter on the table itself is handled here,
    // and the early return keeps the base class from acting on the same key.
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier &&
            state() != EditingState) {
            moveDown();
            return;
        }
        QTableView::keyPressEvent(event);
    }

    // Qt tells screen readers that the table has the focus, but not which
    // cell: the current one is told after that, as a move to it would be.
    void focusInEvent(QFocusEvent *event) override
    {
        QTableView::focusInEvent(event);
        QMetaObject::invokeMethod(this, &PartsTable::tellCurrentCell, Qt::QueuedConnection);
    }

    // As in a spreadsheet, Enter, Tab and Shift+Tab commit the text and move
    // on without opening the next cell's editor, so that the next key (an
    // undo, a Delete) acts on the table.
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // The base class is told NoHint whatever the real hint was, so it closes the editor and
        // returns to the table without opening a neighbour. The original hint is looked at only
        // afterwards, when the table is no longer editing. Escape (RevertModelCache) and an editor
        // that just loses focus match none of the branches, so the current cell stays.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (hint == QAbstractItemDelegate::SubmitModelCache)
            moveDown();
        else if (hint == QAbstractItemDelegate::EditNextItem)
            moveTo(moveCursor(MoveNext, Qt::NoModifier));
        else if (hint == QAbstractItemDelegate::EditPreviousItem)
            moveTo(moveCursor(MovePrevious, Qt::NoModifier));
    }

private:
    void tellCurrentCell()
    {
        // This runs from the event queue, so the focus may have moved on since focusInEvent queued
        // it; it is tested again here. Without an active screen reader there is nothing to tell,
        // and no accessible interface is built.
        if (!QAccessible::isActive() || !hasFocus() || !currentIndex().isValid())
            return;
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
        QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
        if (QAccessibleInterface *cell =
                cells ? cells->cellAt(currentIndex().row(), currentIndex().column()) : nullptr) {
            QAccessibleEvent focus(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }

    // On the last row the model has no index for row + 1 and returns an invalid one, which moveTo
    // ignores, so the cell stays current. With no current cell the column is -1, which is invalid
    // too.
    void moveDown() { moveTo(model()->index(currentIndex().row() + 1, currentIndex().column())); }

    void moveTo(const QModelIndex &index)
    {
        if (index.isValid())
            setCurrentIndex(index);
    }
};

namespace {

// A cell's editor is named by its column, so that a screen reader says
// which column is being typed into.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base class may return no editor, so the pointer is tested before it is named.
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editor->setAccessibleName(columnName(index));
        return editor;
    }

protected:
    static QString columnName(const QModelIndex &index)
    {
        return index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    }
};

// The kind is chosen from the main window's six entries, or typed in any of
// the names the list engine reads.
class KindDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;

    // The base class is not asked for an editor, as it would make a plain text field.
    // setEditorData and setModelData below cast to QComboBox without a check, so this must go on
    // returning one.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *kinds = new QComboBox(parent);
        kinds->setEditable(true);
        // A kind typed by hand stays in the cell's text and is not added to the drop-down entries.
        kinds->setInsertPolicy(QComboBox::NoInsert);
        kinds->addItems(TQuelmForm::kindEntries());
        kinds->setAccessibleName(columnName(index));
        return kinds;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The text is set rather than an entry selected, so a name outside the six entries is
        // still shown in full when its cell is opened again.
        static_cast<QComboBox *>(editor)->setEditText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // In an editable box currentText() is what stands in the edit line, picked or typed, so
        // both ways of choosing a kind end in the same setData call and the same undo step.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }
};

// A list's file, read in pieces.
mivosk::listfile::ReadBytes readerOf(QFile &file)
{
    // The file is captured by reference: it must stay open and alive as long as the reader is
    // used. QFile's results pass through unchanged, 0 at the end and -1 on an error, which is why
    // the return type is signed.
    return [&file](char *buffer, std::size_t size) {
        return static_cast<std::ptrdiff_t>(file.read(buffer, static_cast<qint64>(size)));
    };
}

// Tab-separated rows as spreadsheets put them on the clipboard: a cell with
// a tab, a line break or a quote is quoted, its quotes doubled.
QList<QStringList> tabSeparated(const QString &text)
{
    // A small state machine: cell collects characters, a tab moves it into row, a line break moves
    // row into rows. Inside quotes tabs and breaks are plain characters. For example a, tab,
    // "x""y", line break gives one row of two cells, a and x"y.
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote stands for one: the first is kept and ++i steps over the second.
            // This test must come before the one for a single quote, which would end the quoted
            // part too early.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"' && cell.isEmpty()) {
            quoted = true;
        } else if (c == u'\t') {
            row.append(cell);
            cell.clear();
        } else if (c == u'\n' || c == u'\r') {
            // A carriage return with a line feed after it is one break, not two, or there would be
            // an empty row between the lines. A carriage return alone also ends the row.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row.append(cell);
            cell.clear();
            rows.append(row);
            row.clear();
        } else {
            cell += c;
        }
    }
    // The last row may lack its line break. After a closing break both cell and row are empty and
    // no extra row is added, while text ending in a tab still gets its last, empty cell: "a" and a
    // tab make two cells.
    if (!cell.isEmpty() || !row.isEmpty()) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}

// The reverse of tabSeparated: a cell quoted here is read back there as the same text. A cell
// holding only a quote becomes four quotes, two around and the inner one doubled.
QString tabCell(const QString &cell)
{
    if (!cell.contains(u'\t') && !cell.contains(u'\n') && !cell.contains(u'\r') && !cell.contains(u'"'))
        return cell;
    QString quoted = cell;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

PartsWindow::PartsWindow(QWidget *parent)
    : QMainWindow(parent),
      model_(new PartsModel(this)),
      table_(new PartsTable(this)),
      total_(new QLabel(this)),
      leftOut_(new QLabel(this))
{
    // This separator holds until a file is opened; openFile then sets the one that goes with that
    // file's delimiter.
    model_->setDecimalSeparator(TQuelmForm::decimalSeparatorOf(QLocale()));
    table_->setModel(model_);
    table_->setItemDelegate(new CellDelegate(table_));
    // A delegate set for a column takes precedence over the table's general one, so the kind
    // column gets the combo box and the others the named text editor. The view does not own its
    // delegates; the table is their parent so that they are deleted with it.
    table_->setItemDelegateForColumn(static_cast<int>(Column::Kind), new KindDelegate(table_));
    table_->setFont(chineseFont(ChineseFace::Hei, 14));
    // Copying and clearing take the first range of the selection for the whole of it. That holds
    // because this mode allows a single block only; a mode with several ranges would need changes
    // in copiedText and clearSelected.
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setTabKeyNavigation(true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setDefaultSectionSize(84);
    // Angle designations ("160X100X12"), the failure message and large
    // totals need more than the default width.
    table_->setColumnWidth(static_cast<int>(Column::Designation), 110);
    table_->setColumnWidth(PartsModel::WeightColumn, 150);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setAccessibleName(tr("零件清单"));

    total_->setFont(chineseFont(ChineseFace::Hei, 16));
    leftOut_->setFont(chineseFont(ChineseFace::Hei, 14));
    auto *foot = new QWidget(this);
    auto *footLayout = new QHBoxLayout(foot);
    footLayout->addWidget(total_);
    footLayout->addStretch();
    footLayout->addWidget(leftOut_);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(table_);
    layout->addWidget(foot);
    setCentralWidget(central);

    QMenu *file = menuBar()->addMenu(tr("文件(&F)"));
    file->addAction(tr("打开(&O)..."), QKeySequence::Open, this, &PartsWindow::open);
    file->addAction(tr("保存(&S)"), QKeySequence::Save, this, &PartsWindow::save);
    // Qt has no Save As keys on Windows and plain X11: the common ones.
    file->addAction(tr("另存为(&A)..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this, &PartsWindow::saveAs);
    file->addSeparator();
    file->addAction(tr("打印(&P)..."), QKeySequence::Print, this, &PartsWindow::print);
    file->addAction(tr("导出 PDF(&E)..."), this, &PartsWindow::exportPdfAs);
    file->addSeparator();
    file->addAction(tr("关闭(&C)"), QKeySequence::Close, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(tr("编辑(&E)"));
    // The stack keeps these two actions up to date: they are enabled only when there is a step to
    // undo or redo, and the step's own text follows the prefix given here.
    QAction *undo = model_->undoStack()->createUndoAction(this, tr("撤销(&U)"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = model_->undoStack()->createRedoAction(this, tr("重做(&R)"));
    redo->setShortcuts(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    edit->addAction(tr("复制(&C)"), QKeySequence::Copy, this, &PartsWindow::copy);
    edit->addAction(tr("粘贴(&P)"), QKeySequence::Paste, this, &PartsWindow::paste);
    edit->addAction(tr("清除(&D)"), QKeySequence::Delete, this, &PartsWindow::clearSelected);
    edit->addSeparator();
    // The new row goes in at the current one, which moves down; with no current cell it goes in at
    // the top.
    edit->addAction(tr("插入行(&I)"), QKeySequence(Qt::CTRL | Qt::Key_Insert), this, [this] {
        model_->insertParts(table_->currentIndex().isValid() ? table_->currentIndex().row() : 0, 1);
    });
    edit->addAction(tr("删除行(&R)"), QKeySequence(Qt::CTRL | Qt::Key_Delete), this, [this] {
        const QModelIndexList rows = table_->selectionModel()->selectedRows();
        const QModelIndex current = table_->currentIndex();
        if (current.isValid())
            model_->removeParts(current.row(), std::max<int>(1, static_cast<int>(rows.size())));
    });
    // The table's context menu is the edit menu.
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The table gets the same QAction objects as the menu, so each shortcut exists once and the
    // enabled states agree. The list is taken at this moment: an action added to the edit menu
    // further down would be missing from the context menu.
    table_->addActions(edit->actions());

    connect(model_, &PartsModel::totalChanged, this, &PartsWindow::showTotal);
    connect(model_, &PartsModel::rowsWeighed, this, &PartsWindow::announceWeighed);
    // The sign tells which of the two happened and is dropped from the spoken number: -2 is
    // announced as 2 rows removed. The total is read from the model at this point, so it is the
    // one after the change.
    connect(model_, &PartsModel::partsInsertedOrRemoved, this, [this](int count) {
        const QString total = tr("合计 %1 kg").arg(model_->totalText());
        announce(this, count > 0 ? tr("%1 行已插入, %2").arg(count).arg(total)
                                 : tr("%1 行已删除, %2").arg(-count).arg(total));
    });
    connect(model_->undoStack(), &QUndoStack::cleanChanged, this, [this] { showTitle(); });
    // No signal has fired yet for the empty list, so the foot and the title are filled once by
    // hand; from here on the connections above keep them current.
    showTotal();
    showTitle();
    resize(1100, 600);
    table_->setFocus();
    table_->setCurrentIndex(model_->index(0, 0));
}

// The model, a child of the window, goes after it: its undo stack, cleared
// then, must not call back into what is left of the window.
PartsWindow::~PartsWindow()
{
    disconnect(model_->undoStack(), nullptr, this, nullptr);
    disconnect(model_, nullptr, this, nullptr);
}

// The label's text as shown, with its words and unit; the bare number is the model's totalText().
QString PartsWindow::totalText() const { return total_->text(); }

void PartsWindow::showTotal()
{
    total_->setText(tr("合计: %1 kg").arg(model_->totalText()));
    // With nothing left out the label is emptied, so no count of 0 is shown.
    leftOut_->setText(model_->leftOut() ? tr("%1 行未计入").arg(model_->leftOut()) : QString());
}

// Qt shows the [*] as the modified mark while setWindowModified is true and hides it otherwise.
// The clean state of the undo stack is the only source for that mark, so undoing back to the saved
// state removes it again.
void PartsWindow::showTitle()
{
    const QString name = path_.isEmpty() ? tr("未命名") : QFileInfo(path_).fileName();
    setWindowTitle(tr("%1[*] - 零件清单 - Mivosk").arg(name));
    setWindowModified(!model_->undoStack()->isClean());
}

bool PartsWindow::openFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Both texts go into one arg() call, which replaces the markers in a single pass; a path
        // that itself contains %2 is then not filled in with the error.
        QMessageBox::warning(this, windowTitle(), tr("无法打开 %1: %2").arg(path, file.errorString()));
        return false;
    }
    try {
        // The file is read to its end before anything in the model is touched. If it cannot be
        // read, the FileError leaves the current list, its history and path_ as they were.
        mivosk::listfile::ReadParts read = mivosk::listfile::readParts(readerOf(file));
        // Numbers as the file writes them: a semicolon file's with commas.
        model_->setDecimalSeparator(
            mivosk::listfile::decimalSeparatorOf(read.delimiter, TQuelmForm::decimalSeparatorOf(QLocale())));
        model_->setParts(std::move(read.parts));
    } catch (const mivosk::listfile::FileError &error) {
        // A line of 0 means the error belongs to no line, and the path is shown alone; otherwise
        // the line number follows it after a colon.
        const QString where = error.line() ? QStringLiteral("%1:%2").arg(path).arg(error.line()) : path;
        QMessageBox::warning(this, windowTitle(), tr("无法读取 %1: %2").arg(where, QString::fromUtf8(error.what())));
        return false;
    }
    // The path is set before setClean, since a change to clean calls showTitle through
    // cleanChanged and that reads path_. showTitle is called again below because the signal is not
    // sent when the stack was clean already, though the name has changed.
    path_ = path;
    model_->undoStack()->setClean();
    showTitle();
    return true;
}

bool PartsWindow::saveFile(const QString &path)
{
    // The parts as a plain list, weighed on the way into the file as on the
    // command line; a decimal comma makes it a semicolon file, as a
    // spreadsheet in that locale reads it.
    const char delimiter = model_->decimalSeparator() == "," ? ';' : ',';
    std::string plain;
    // The writer appends to plain through a reference, and weighList later reads from the same
    // string, so plain must outlive both. finish() has to come before that reading.
    const auto plainList = mivosk::listfile::csvWriter(
        [&plain](std::string_view text) {
            plain += text;
            return true;
        },
        delimiter, model_->decimalSeparator());
    std::vector<std::string> header;
    for (const auto &name : mivosk::partslist::ColumnNames)
        header.emplace_back(name.chinese);
    plainList->row(header, {});
    for (const mivosk::partslist::Row &row : model_->parts())
        plainList->row({row.cells.begin(), row.cells.end()}, {});
    plainList->finish();
    // QSaveFile writes to a temporary file and puts it in place of the old one only in commit().
    // Until then, and when saving fails, the file already at the path keeps its content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        QMessageBox::warning(this, windowTitle(), tr("无法保存 %1: %2").arg(path, file.errorString()));
        return false;
    }
    mivosk::listfile::ListOptions options{path.toStdString(), model_->decimalSeparator(), false};
    mivosk::listfile::weighList(
        mivosk::listfile::bytesReader(plain), options,
        [&file](std::string_view text) {
            // A short write counts as a failure, so the caller learns that not all of the text was
            // taken.
            return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
        },
        [](std::string_view) { return true; });
    // QSaveFile remembers an error from an earlier write, and commit() then fails as well. The
    // path and the clean mark change only after it succeeds, so after a failure the window still
    // counts as modified.
    if (!file.commit()) {
        QMessageBox::warning(this, windowTitle(), tr("无法保存 %1: %2").arg(path, file.errorString()));
        return false;
    }
    path_ = path;
    model_->undoStack()->setClean();
    showTitle();
    return true;
}

void PartsWindow::open()
{
    if (!mayDiscard())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("打开零件清单"), QFileInfo(path_).path(),
                                                      tr("零件清单 (*.csv *.txt);;所有文件 (*)"));
    if (!path.isEmpty())
        openFile(path);
}

bool PartsWindow::save() { return path_.isEmpty() ? saveAs() : saveFile(path_); }

// A cancelled dialog gives an empty path and so false, the same answer as a failed save;
// mayDiscard relies on that to keep the list.
bool PartsWindow::saveAs()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("保存零件清单"), path_, tr("零件清单 (*.csv)"));
    return !path.isEmpty() && saveFile(path);
}

// True when the list on screen may be lost: it is unmodified, the user discards it, or it has just
// been saved. Choosing to save and then cancelling the file dialog, or a failed save, gives false,
// so neither open nor closeEvent goes on.
bool PartsWindow::mayDiscard()
{
    if (model_->undoStack()->isClean())
        return true;
    const auto answer =
        QMessageBox::question(this, windowTitle(), tr("零件清单已修改。是否保存?"),
                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    return answer == QMessageBox::Discard || (answer == QMessageBox::Save && save());
}

void PartsWindow::closeEvent(QCloseEvent *event)
{
    if (mayDiscard())
        event->accept();
    else
        event->ignore();
}

// The block goes in at the current cell, or at the top left without one, and lands as one undo
// step. False means that nothing was pasted: no rows in the text, a header with nothing below it,
// or a block the model refuses.
bool PartsWindow::pasteText(const QString &text)
{
    QList<QStringList> rows = tabSeparated(text);
    if (rows.isEmpty())
        return false;
    QModelIndex at = table_->currentIndex();
    int row = at.isValid() ? at.row() : 0;
    int column = at.isValid() ? at.column() : 0;
    // A header row from the spreadsheet maps its columns by their names.
    std::vector<int> order;
    // order has one entry for each cell of the first row: the engine's column of that name, or -1
    // for a name it does not know.
    for (const QString &name : rows.first())
        if (const auto known = mivosk::partslist::columnNamed(name.trimmed().toStdString()))
            order.push_back(static_cast<int>(*known));
        else
            order.push_back(-1);
    // The first row counts as a header only if it names the kind column. Otherwise it is data,
    // pasted by position like the rest, even if one of its cells happens to equal another column's
    // name.
    const bool header = std::count_if(order.begin(), order.end(), [](int c) { return c >= 0; }) > 0 &&
                        std::find(order.begin(), order.end(), static_cast<int>(Column::Kind)) != order.end();
    if (header) {
        rows.removeFirst();
        QList<QStringList> mapped;
        for (const QStringList &cells : rows) {
            // Each line is as wide as the engine's columns and starts out empty. With order {-1,
            // Kind} the first cell of a row is dropped and the second lands under Kind; the
            // columns the header does not name are pasted as empty texts. Cells beyond the
            // header's width are dropped.
            QStringList line(static_cast<qsizetype>(mivosk::partslist::ColumnCount));
            for (qsizetype i = 0; i < cells.size() && i < static_cast<qsizetype>(order.size()); ++i)
                if (order[static_cast<std::size_t>(i)] >= 0)
                    line[order[static_cast<std::size_t>(i)]] = cells[i];
            mapped.append(line);
        }
        rows = mapped;
        // Mapped lines begin at the engine's first column, so the block must start there whichever
        // column is current. The row of the current cell still applies.
        column = 0;
        if (rows.isEmpty())
            return false;
    }
    return model_->setBlock(row, column, rows, tr("粘贴"));
}

void PartsWindow::paste()
{
    // At most 4 MiB: ten thousand rows of a spreadsheet's parts list.
    constexpr qsizetype MaxBytes = 4 << 20;
    const bool asked = mivosk::platform::receiveText(
        mivosk::platform::Selection::Clipboard, MaxBytes, 2000, this,
        [this](const mivosk::platform::Received &received) {
            // Anything but text and a block that pasteText refuses end in the same beep. The
            // target cell is looked up inside pasteText, so it is the one current when the text is
            // there.
            if (received.outcome != mivosk::platform::Received::Outcome::Text || !pasteText(received.text))
                QApplication::beep();
        });
    // Only when the platform call does not take the request is the text read through Qt's
    // clipboard instead; otherwise the callback above does the pasting and a second paste here
    // would double it.
    if (!asked && !pasteText(QApplication::clipboard()->text().left(MaxBytes)))
        QApplication::beep();
}

// The displayed texts of the selected block, the outcome columns included if they are selected.
// Pasting such a block back is harmless to them, as setBlock skips those columns.
QString PartsWindow::copiedText() const
{
    const QItemSelection selection = table_->selectionModel()->selection();
    if (selection.isEmpty())
        return {};
    const QItemSelectionRange range = selection.first();
    QStringList lines;
    for (int r = range.top(); r <= range.bottom(); ++r) {
        QStringList cells;
        for (int c = range.left(); c <= range.right(); ++c)
            cells.append(tabCell(model_->index(r, c).data().toString()));
        lines.append(cells.join(u'\t'));
    }
    // The last line is ended too, even for a single cell. tabSeparated adds no row for that
    // closing break, so a copied block keeps its number of rows when pasted.
    return lines.join(u'\n') + u'\n';
}

void PartsWindow::copy() { QApplication::clipboard()->setText(copiedText()); }

void PartsWindow::clearSelected()
{
    const QItemSelection selection = table_->selectionModel()->selection();
    if (selection.isEmpty())
        return;
    const QItemSelectionRange range = selection.first();
    const int left = range.left();
    // The outcome columns are computed and cannot be cleared, so the block ends before them. A
    // selection lying wholly in them leaves right smaller than left, and nothing is done.
    const int right = std::min(range.right(), PartsModel::WeightColumn - 1);
    if (right < left)
        return;
    QList<QStringList> empty;
    // The table's last row is not a part yet, and setBlock adds rows where a block runs past the
    // end, so clearing stops one row earlier. With a rowCount of 4, a selection of rows 2 and 3
    // clears row 2 only; one of row 3 alone gives an empty block and no undo step.
    for (int r = range.top(); r <= std::min(range.bottom(), model_->rowCount() - 2); ++r)
        empty.append(QStringList(right - left + 1));
    if (!empty.isEmpty())
        model_->setBlock(range.top(), left, empty, tr("清除"));
}

std::unique_ptr<QTextDocument> PartsWindow::printedList() const
{
    // Sizes in points: a printer's pixels are far smaller than a screen's.
    const auto face = [](qreal points) {
        // The font is taken for its face; the 16 given here is replaced at once by the size in
        // points.
        QFont font = chineseFont(ChineseFace::Hei, 16);
        font.setPointSizeF(points);
        return font;
    };
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(face(9));
    QTextCursor cursor(document.get());
    QTextCharFormat title;
    title.setFont(face(14));
    cursor.insertText(tr("零件清单: %1").arg(path_.isEmpty() ? tr("未命名") : QFileInfo(path_).fileName()), title);
    cursor.insertBlock();

    std::vector<int> rows;
    // Collects the rows worth printing: the table's last row is passed over, and so are rows that
    // show no text in any column. What is kept is the model's row number, since the printed rows
    // close up and no longer match it.
    for (int r = 0; r + 1 < model_->rowCount(); ++r) {
        bool blank = true;
        for (int c = 0; c < PartsModel::TableColumnCount && blank; ++c)
            blank = model_->index(r, c).data().toString().isEmpty();
        if (!blank)
            rows.push_back(r);
    }
    QTextTableFormat format;
    // The header row is repeated at the top of the table on each page it reaches.
    format.setHeaderRowCount(1);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setBorderCollapse(true);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable *table = cursor.insertTable(static_cast<int>(rows.size()) + 1, PartsModel::TableColumnCount, format);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int c = 0; c < PartsModel::TableColumnCount; ++c)
        table->cellAt(0, c).firstCursorPosition().insertText(
            model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), bold);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < PartsModel::TableColumnCount; ++c) {
            // Printed row 0 is the header, so entry i of rows goes into row i + 1, while its texts
            // come from the model's row rows[i].
            QTextCursor cell = table->cellAt(static_cast<int>(i) + 1, c).firstCursorPosition();
            if (c >= PartsModel::WeightColumn)
                cell.setBlockFormat(right);
            cell.insertText(model_->index(rows[i], c).data().toString());
        }
    // After insertTable the cursor stands inside the table; without this move the total would be
    // written into a cell.
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(tr("合计: %1 kg").arg(model_->totalText()), title);
    if (model_->leftOut()) {
        cursor.insertBlock();
        cursor.insertText(tr("%1 行未计入").arg(model_->leftOut()));
    }
    return document;
}

bool PartsWindow::exportPdf(const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set explicitly, so the output is a PDF even when the path does not end in .pdf.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(windowTitle());
    printedList()->print(&printer);
    return QFileInfo(path).size() > 0;
}

void PartsWindow::exportPdfAs()
{
    // Only the last suffix is taken off: /lists/hall.v2.csv suggests /lists/hall.v2.pdf, beside
    // the list itself.
    QString suggested =
        path_.isEmpty() ? QString() : QFileInfo(path_).path() + u'/' + QFileInfo(path_).completeBaseName();
    const QString path =
        QFileDialog::getSaveFileName(this, tr("导出 PDF"), suggested + QStringLiteral(".pdf"), tr("PDF (*.pdf)"));
    if (!path.isEmpty() && !exportPdf(path))
        QMessageBox::warning(this, windowTitle(), tr("无法导出 %1").arg(path));
}

void PartsWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(windowTitle());
    // The dialog changes the printer's settings in place, so the printer must outlive it. The
    // document is laid out only after the dialog is accepted, for the paper chosen there.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printedList()->print(&printer);
}

// The text a screen reader speaks after a change. Rows count from 0 in the model and from 1 in
// speech: rows 2 to 4 are announced as 3 changed rows, row 2 alone as row 3 with its weight. first
// must be a row that holds a part, as weighed() indexes without a check; announceWeighed sees to
// that.
QString PartsWindow::weighedAnnouncement(int first, int last) const
{
    const QString total = tr("合计 %1 kg").arg(model_->totalText());
    if (first != last)
        return tr("%1 行已更改, %2").arg(last - first + 1).arg(total);
    const QString weight = model_->index(first, PartsModel::WeightColumn).data().toString();
    const mivosk::partslist::WeighedRow &weighed = model_->weighed(first);
    if (weighed.outcome == mivosk::partslist::WeighedRow::Outcome::Weight)
        return tr("第 %1 行 单重 %2 kg, %3").arg(first + 1).arg(weight, total);
    // The cells marked red, by their columns, for those who cannot see them.
    std::vector<int> columns;
    for (const auto &error : weighed.errors)
        columns.push_back(static_cast<int>(error.column));
    // Sorted so that the columns are read out from left to right as in the table, whatever order
    // the errors were found in.
    std::sort(columns.begin(), columns.end());
    QStringList bad;
    for (const int column : columns)
        bad.append(model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    // A row can lack a weight without any cell being named as the cause; then only the text shown
    // in the weight column is spoken.
    if (bad.isEmpty())
        return tr("第 %1 行 单重 %2, %3").arg(first + 1).arg(weight, total);
    return tr("第 %1 行 单重 %2, 有误: %3, %4").arg(first + 1).arg(weight, bad.join(QStringLiteral("、")), total);
}

void PartsWindow::announceWeighed(int first, int last)
{
    // Undoing cells that were set past the end can leave the signalled rows outside the list, and
    // the table's last row holds no part. With a rowCount of 4 a change ending in row 2 is
    // announced, one ending in row 3 is not.
    if (last < model_->rowCount() - 1)
        announce(this, weighedAnnouncement(first, last));
}
