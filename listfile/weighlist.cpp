// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "weighlist.h"

#include "calculate.h"
#include "partslist.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivosk::listfile {

namespace {

using partslist::Column;
using partslist::WeighedRow;

// Weighs a CSV list one record at a time, so that a row is handed to the writer before the next is
// read. weighList opens the reader, picks a CSV or table writer and builds a Weighing, whose
// Layout maps the header cells to the list's columns; add then takes each record, and finish
// writes the total that add has summed up. A FileError from the reader or the Layout ends the run
// as a message and NotAList. readParts goes through the same Layout but weighs nothing and lets
// the FileError reach its caller.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Compares without the surrounding spaces. The Chinese name must match byte for byte; of the
// English one only A to Z in the cell are folded, so the english argument has to be lower case: "
// Total " matches "total". The sizes are compared first, which keeps std::equal within both texts.
bool names(std::string_view cell, std::string_view chinese, std::string_view english)
{
    const std::string_view name = trimmed(cell);
    if (name == chinese)
        return true;
    return name.size() == english.size() && std::equal(name.begin(), name.end(), english.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
           });
}

// What the header row says of each of its cells.
class Layout {
public:
    // Sorts the header cells into columns of the list, columns to drop and others. For 备注,类型,单重
    // the kind is at 1, position 2 is dropped, and 0 and 1 are kept. Throws FileError if two cells
    // name one column or none names the kind, so any Layout that exists has a position for the
    // kind, and callers dereference it unchecked.
    explicit Layout(const Record &header)
        : header_(header.cells)
    {
        for (std::size_t i = 0; i < header_.size(); ++i) {
            // Columns of an earlier weighing are weighed anew.
            if (names(header_[i], WeightColumn, "weight") || names(header_[i], SubtotalColumn, "subtotal")) {
                dropped_.push_back(i);
                continue;
            }
            // A name the list does not know is no error: the cell gets no column but ends up in
            // kept_, and so passes through.
            const auto column = partslist::columnNamed(trimmed(header_[i]));
            if (!column)
                continue;
            auto &at = positions_[static_cast<std::size_t>(*column)];
            if (at)
                throw FileError(header.line,
                                "“" + header_[at.value()] + "” and “" + header_[i] + "” name the same column");
            at = i;
        }
        if (!positions_[static_cast<std::size_t>(Column::Kind)])
            throw FileError(header.line, "the first row names no 类型 (kind) column; a list's columns are "
                                         "类型, 规格, 外径/直径, 壁厚/厚度, 宽度, 长度, 比例系数 and 数量, "
                                         "or kind, designation, diameter, thickness, width, length, factor "
                                         "and quantity");
        // Kept positions are in the order of the input, which is the order of the output.
        for (std::size_t i = 0; i < header_.size(); ++i)
            if (std::find(dropped_.begin(), dropped_.end(), i) == dropped_.end())
                kept_.push_back(i);
    }

    // The position is one in the input record, not in the output. A record may be shorter than the
    // header, so callers also compare it with the number of cells.
    std::optional<std::size_t> positionOf(Column column) const { return positions_[static_cast<std::size_t>(column)]; }
    const std::string &nameOf(std::size_t position) const { return header_[position]; }
    // The header's own wording where it has the column, otherwise the list's Chinese name, so that
    // a message can blame a column the file lacks.
    std::string nameOf(Column column) const
    {
        const auto at = positionOf(column);
        return at ? header_[*at] : std::string(partslist::ColumnNames[static_cast<std::size_t>(column)].chinese);
    }
    const std::vector<std::size_t> &kept() const { return kept_; }
    // Counts the dropped columns too, as it is compared with positions in the input; cells from
    // here on have no header.
    std::size_t width() const { return header_.size(); }

private:
    std::vector<std::string> header_;
    std::array<std::optional<std::size_t>, partslist::ColumnCount> positions_;
    std::vector<std::size_t> dropped_;
    std::vector<std::size_t> kept_;
};

// One message about a row, with the column already put into words, as it may be a header's name,
// "column 4" or the weight's own column.
struct Problem {
    std::string column;
    std::string reason;
};

class Weighing {
public:
    // Writes the header row straight away. The layout is the first member initialised, so a header
    // that is refused throws before anything has been given to the writer.
    Weighing(const CsvReader &reader, const ListOptions &options, const WriteText &errors, ListWriter &writer)
        : layout_(reader.header()),
          options_(options),
          encoding_(reader.encoding()),
          separator_(decimalSeparatorOf(reader.delimiter(), options.localeDecimalSeparator)),
          errors_(errors),
          writer_(writer)
    {
        std::vector<std::string> header;
        for (const std::size_t i : layout_.kept())
            header.push_back(layout_.nameOf(i));
        header.emplace_back(WeightColumn);
        header.emplace_back(SubtotalColumn);
        // The positions of the two added cells, counted in the output row.
        writer_.row(header, {header.size() - 2, header.size() - 1});
    }

    void add(const Record &record)
    {
        const auto kindAt = layout_.positionOf(Column::Kind);
        // The total of an earlier weighing is passed over; taken as a part, it would be blamed for
        // an unknown kind and counted as left out.
        if (*kindAt < record.cells.size() && names(record.cells[*kindAt], TotalRow, "total"))
            return;

        // Problems of the record itself come first. If there are any, the row is not weighed at
        // all, but it is still written and counted.
        std::vector<Problem> problems;
        for (const std::size_t i : record.undecodable)
            problems.push_back({cellName(i), std::string("not ") + listfile::nameOf(encoding_) +
                                                 " text, the encoding assumed from the start of the file"});
        // Empty surplus cells, such as trailing delimiters leave, are harmless. A filled one is
        // blamed: with three header cells, the fourth is named "column 4".
        for (std::size_t i = layout_.width(); i < record.cells.size(); ++i)
            if (!record.cells[i].empty())
                problems.push_back({cellName(i), "a cell beyond the columns the first row names"});

        partslist::Row row;
        // A column the header lacks and a cell the record lacks both come out as empty text, so
        // weigh judges them alike.
        for (std::size_t c = 0; c < partslist::ColumnCount; ++c) {
            const auto at = layout_.positionOf(static_cast<Column>(c));
            if (at && *at < record.cells.size())
                row.cells[c] = record.cells[*at];
        }

        // The outcome for a row that is never weighed: the window's message in place of a weight
        // and no subtotal.
        WeighedRow weighed{WeighedRow::Outcome::Invalid, std::string(CheckInputMessage), {}, {}};
        if (problems.empty()) {
            weighed = partslist::weigh(row, separator_);
            // The window's own words go with Calculate's outcomes.
            for (const auto &error : weighed.errors)
                problems.push_back(
                    {layout_.nameOf(error.column), weighed.outcome == WeighedRow::Outcome::Failure
                                                       ? error.reason + " (" + std::string(CheckInputMessage) + ")"
                                                   : weighed.outcome == WeighedRow::Outcome::NotFound
                                                       ? std::string(NotFoundText) + ": " + error.reason
                                                       : error.reason});
            // An Invalid outcome gets its text for the weight cell here. A Failure that blames no
            // cell is the weight itself going out of range; it is reported against the weight's
            // column, as the row would otherwise be left out with no message.
            if (weighed.outcome == WeighedRow::Outcome::Invalid)
                weighed.weight = CheckInputMessage;
            else if (weighed.outcome == WeighedRow::Outcome::Failure && weighed.errors.empty())
                problems.push_back({std::string(WeightColumn), "the weight is beyond what can be calculated (" +
                                                                   std::string(CheckInputMessage) + ")"});
        }
        // Rows that failed are added too, since the total also counts what it leaves out.
        total_.add(weighed);
        for (const Problem &problem : problems)
            report(record.line, problem);

        // A short record is padded with empty cells, so that its weight still lands under the
        // weight's header.
        std::vector<std::string> cells;
        for (const std::size_t i : layout_.kept())
            cells.push_back(i < record.cells.size() ? record.cells[i] : std::string());
        cells.push_back(weighed.weight);
        cells.push_back(weighed.subtotal);
        // Surplus cells go behind the subtotal, where they shift nothing: the row
        // 槽钢,20a,6000,extra ends in the message, an empty subtotal and extra.
        for (std::size_t i = layout_.width(); i < record.cells.size(); ++i)
            cells.push_back(record.cells[i]);
        writer_.row(cells, {layout_.kept().size(), layout_.kept().size() + 1});
    }

    // The total row: 合计 in the kind's column, how many rows it leaves
    // out, and the total.
    void finish()
    {
        std::vector<std::string> cells(layout_.kept().size() + 2);
        // The kind's position is one in the input and has to be looked up among the kept columns:
        // a dropped column before it moves it one to the left. It is always found, as a dropped
        // cell is never given a column.
        const auto kind = std::find(layout_.kept().begin(), layout_.kept().end(), *layout_.positionOf(Column::Kind));
        cells[static_cast<std::size_t>(kind - layout_.kept().begin())] = TotalRow;
        if (total_.leftOut() > 0)
            cells[cells.size() - 2] = std::to_string(total_.leftOut()) + " 行未计入";
        cells.back() = total_.text();
        // Only the total is passed as a number; the cell before it holds words or nothing.
        writer_.row(cells, {cells.size() - 1});
    }

    std::uint64_t leftOut() const { return total_.leftOut(); }

    void report(std::uint64_t line, const Problem &problem)
    {
        errors_(options_.fileName + ':' + std::to_string(line) + ": " + problem.column + ": " + problem.reason + '\n');
    }

private:
    // Positions count from 0 and the messages from 1. A header cell that is blank names nothing,
    // so its number is used as well.
    std::string cellName(std::size_t position) const
    {
        return position < layout_.width() && !trimmed(layout_.nameOf(position)).empty()
                   ? layout_.nameOf(position)
                   : "column " + std::to_string(position + 1);
    }

    Layout layout_;
    // The options, the error callback and the writer are held by reference and must outlive the
    // Weighing.
    const ListOptions &options_;
    Encoding encoding_;
    std::string separator_;
    const WriteText &errors_;
    ListWriter &writer_;
    partslist::Total total_;
};

} // namespace

std::string decimalSeparatorOf(char delimiter, const std::string &localeDecimalSeparator)
{
    // Used both for reading numbers and for writing them, so the added weights look like the
    // list's own. A semicolon leaves the comma free for decimals.
    switch (delimiter) {
    case ';':
        return ",";
    case '\t':
        return localeDecimalSeparator.empty() ? "." : localeDecimalSeparator;
    default:
        return ".";
    }
}

int weighList(const ReadBytes &read, const ListOptions &options, const WriteText &output, const WriteText &errors)
{
    const auto fileError = [&](const FileError &error) {
        const std::string line = error.line() ? ':' + std::to_string(error.line()) : std::string();
        errors(options.fileName + line + ": " + error.what() + '\n');
        return NotAList;
    };
    // Created inside the try block, as reading the header can already throw, but needed long after
    // it.
    std::unique_ptr<CsvReader> reader;
    try {
        reader = std::make_unique<CsvReader>(read);
    } catch (const FileError &error) {
        return fileError(error);
    }
    const std::unique_ptr<ListWriter> writer =
        options.table ? tableWriter(output)
                      : csvWriter(output, reader->delimiter(),
                                  decimalSeparatorOf(reader->delimiter(), options.localeDecimalSeparator));
    int status = AllWeighed;
    try {
        // Throws if the header is refused, which the outer handler turns into a status; the inner
        // one deals with errors further down the list.
        Weighing weighing(*reader, options, errors, *writer);
        try {
            Record record;
            while (reader->next(record))
                weighing.add(record);
            weighing.finish();
            status = weighing.leftOut() > 0 ? SomeNotWeighed : AllWeighed;
        } catch (const FileError &error) {
            // What was read before is kept; the list ends without a total.
            status = fileError(error);
        }
    } catch (const FileError &error) {
        status = fileError(error);
    }
    // Called after a FileError too, so that the rows accepted until then are completed. A failed
    // write overrides whatever status the rows gave.
    if (!writer->finish()) {
        errors(options.fileName + ": the weighed list could not be written\n");
        return NotAList;
    }
    return status;
}

ReadParts readParts(const ReadBytes &read)
{
    CsvReader reader(read);
    const Layout layout(reader.header());
    // The delimiter goes back with the parts, from which the caller can get the decimal separator.
    ReadParts result{{}, reader.delimiter()};
    const std::size_t kindAt = *layout.positionOf(Column::Kind);
    Record record;
    while (reader.next(record)) {
        // Skipped before the check of the encoding, so a total row with undecodable cells does not
        // stop the reading.
        if (kindAt < record.cells.size() && names(record.cells[kindAt], TotalRow, "total"))
            continue;
        // One undecodable cell ends the whole reading here, where weighList blames the row and
        // goes on.
        if (!record.undecodable.empty())
            throw FileError(record.line, std::string("not ") + nameOf(reader.encoding()) +
                                             " text, the encoding assumed from the start of the file");
        partslist::Row row;
        // Only cells under a column of the list are copied; surplus cells are dropped without a
        // message.
        for (std::size_t c = 0; c < partslist::ColumnCount; ++c) {
            const auto at = layout.positionOf(static_cast<Column>(c));
            if (at && *at < record.cells.size())
                row.cells[c] = record.cells[*at];
        }
        result.parts.push_back(std::move(row));
    }
    return result;
}

} // namespace mivosk::listfile
