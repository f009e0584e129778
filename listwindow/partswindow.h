// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The parts list's window, beside the main window: the table of parts
// (PartsModel), the exact total and the rows left out at its foot, and its
// file. Cells are edited with the keyboard as in a spreadsheet; a block of
// cells pasted from one (tab-separated rows) fills the table from the
// current cell, and a copy gives tab-separated text back. The list is
// opened from and saved to the engine's CSV (listfile), saved through a
// temporary file that replaces the old one only once it is complete, and
// printed or exported to PDF as a paged document.
#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>

class PartsModel;
class PartsTable;
class QLabel;
class QPrinter;
class QTextDocument;

class PartsWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit PartsWindow(QWidget *parent = nullptr);
    ~PartsWindow() override;

    // Opens the list in `path`, or says why not and keeps the list shown.
    bool openFile(const QString &path);
    bool saveFile(const QString &path);

    PartsModel *model() const { return model_; }
    PartsTable *table() const { return table_; }
    QString totalText() const;
    // The list as it is printed: a title line, the table with every column
    // (its header row repeated on each page), the total and the rows left
    // out; QTextDocument::print numbers the pages.
    std::unique_ptr<QTextDocument> printedList() const;
    bool exportPdf(const QString &path);
    // Tab-separated rows, as spreadsheets paste them: from the current
    // cell, a header row matched by its names when it starts the text.
    bool pasteText(const QString &text);
    QString copiedText() const;
    // What a screen reader is told after cells of these rows changed.
    QString weighedAnnouncement(int first, int last) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void open();
    bool save();
    bool saveAs();
    void paste();
    void copy();
    void clearSelected();
    void print();
    void exportPdfAs();
    // Whether the list may be replaced or closed: saved, or the user says so.
    bool mayDiscard();
    void showTotal();
    void showTitle();
    // Has screen readers say what an edit gave, wherever the focus is.
    void announceWeighed(int first, int last);

    PartsModel *model_;
    PartsTable *table_;
    QLabel *total_;
    QLabel *leftOut_;
    QString path_;
};
