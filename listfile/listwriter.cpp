// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "listwriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mivosk::listfile {

namespace {

// Text is handed on in pieces of about this size.
constexpr std::size_t FlushBytes = 64 * 1024;

// Collects text in pending_ and remembers a failed write: row() returns nothing, so failed_ stays
// set until finish() reports it.
class Buffered : public ListWriter {
protected:
    explicit Buffered(WriteText write)
        : write_(std::move(write))
    {
    }

    // Called between rows, so a piece handed on ends with a whole row and splits no character. It
    // goes over the limit by less than its last row.
    void flushIfFull()
    {
        if (pending_.size() >= FlushBytes)
            flush();
    }

    bool flush()
    {
        if (!pending_.empty() && !write_(pending_))
            failed_ = true;
        // Cleared after a failure too, so that memory does not grow while rows keep coming.
        pending_.clear();
        return !failed_;
    }

    std::string pending_;

private:
    WriteText write_;
    bool failed_ = false;
};

class CsvWriter : public Buffered {
public:
    CsvWriter(WriteText write, char delimiter, std::string decimalSeparator)
        : Buffered(std::move(write)),
          delimiter_(delimiter),
          decimalSeparator_(std::move(decimalSeparator))
    {
    }

    void row(const std::vector<std::string> &cells, const std::vector<std::size_t> &numbers) override
    {
        // The first row is taken as the header, and the byte-order mark goes before it; a list
        // without rows writes nothing at all.
        if (!started_) {
            pending_ = "\xEF\xBB\xBF";
            started_ = true;
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                pending_ += delimiter_;
            if (std::find(numbers.begin(), numbers.end(), i) != numbers.end())
                appendNumber(cells[i]);
            else
                appendCell(cells[i]);
        }
        pending_ += "\r\n";
        // Set after the cells, because appendCell() reads it to tell the header from the rows
        // below.
        headerDone_ = true;
        flushIfFull();
    }

    bool finish() override { return flush(); }

private:
    void appendNumber(const std::string &number)
    {
        const auto point = number.find('.');
        if (point == std::string::npos) {
            appendCell(number);
            return;
        }
        // With a comma as separator "135.840" becomes "135,840". Going through appendCell() quotes
        // it where the comma is the delimiter as well.
        appendCell(number.substr(0, point) + decimalSeparator_ + number.substr(point + 1));
    }

    // Quoted where the cell would otherwise end early or change. A header
    // cell is quoted also where it holds another of the delimiters that a
    // reader chooses from by the header, so that the list read back is
    // split as it was written.
    void appendCell(const std::string &cell)
    {
        // In a semicolon list a header cell "长度,m" is quoted, while "1,5" in a later row is not.
        const std::string special =
            started_ && !headerDone_ ? std::string(",;\t\"\r\n") : std::string{delimiter_, '"', '\r', '\n'};
        if (cell.find_first_of(special) == std::string::npos) {
            pending_ += cell;
            return;
        }
        pending_ += '"';
        for (const char c : cell) {
            if (c == '"')
                pending_ += '"';
            pending_ += c;
        }
        pending_ += '"';
    }

    char delimiter_;
    std::string decimalSeparator_;
    bool started_ = false;
    bool headerDone_ = false;
};

// Holds the rows until finish(), since a later row can still widen a column; its memory therefore
// grows with the list.
class TableWriter : public Buffered {
public:
    explicit TableWriter(WriteText write)
        : Buffered(std::move(write))
    {
    }

    void row(const std::vector<std::string> &cells, const std::vector<std::size_t> &numbers) override
    {
        std::vector<std::string> shown;
        for (const std::string &cell : cells)
            shown.push_back(oneLine(cell));
        // Rows may differ in length; a longer one adds columns.
        if (widths_.size() < shown.size())
            widths_.resize(shown.size(), 0);
        for (std::size_t i = 0; i < shown.size(); ++i)
            widths_[i] = std::max(widths_[i], displayWidth(shown[i]));
        rows_.push_back({std::move(shown), numbers});
    }

    bool finish() override
    {
        for (const auto &[cells, numbers] : rows_) {
            std::string line;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                // Cannot fall below zero, as row() has raised widths_[i] to at least this cell's
                // width. In a column 6 wide, 槽钢 takes 4 and gets 2 blanks after it; the number 12
                // gets 4 before it.
                const std::size_t padding = widths_[i] - displayWidth(cells[i]);
                const bool right = std::find(numbers.begin(), numbers.end(), i) != numbers.end();
                if (i > 0)
                    line += "  ";
                if (right)
                    line.append(padding, ' ');
                line += cells[i];
                if (!right && i + 1 < cells.size())
                    line.append(padding, ' ');
            }
            // Empty cells at the end of a row leave only gaps and padding behind, which are taken
            // off here.
            while (line.ends_with(' '))
                line.pop_back();
            pending_ += line;
            pending_ += '\n';
            flushIfFull();
        }
        // A second finish() then writes no row again.
        rows_.clear();
        return flush();
    }

private:
    // Line breaks inside a cell would break the table's rows.
    static std::string oneLine(const std::string &cell)
    {
        std::string line;
        // A tab goes too: displayWidth() counts it as one column, where a terminal would jump to
        // its next stop.
        for (const char c : cell)
            line += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
        return line;
    }

    std::vector<std::size_t> widths_;
    std::vector<std::pair<std::vector<std::string>, std::vector<std::size_t>>> rows_;
};

bool isWide(std::uint32_t c)
{
    // The wide and full-width blocks of Unicode's East Asian Width.
    static constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 11> wide{{
        {0x1100, 0x115F},
        {0x2E80, 0x303E},
        {0x3041, 0x33FF},
        {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF},
        {0xAC00, 0xD7A3},
        {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},
        {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6},
    }};
    // Planes 2 and 3, kept for ideographs, are tested as one range apart from the table.
    if (c >= 0x20000 && c <= 0x3FFFD)
        return true;
    return std::any_of(wide.begin(), wide.end(),
                       [c](const auto &range) { return c >= range.first && c <= range.second; });
}

} // namespace

std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, the mask 0x7F >> length drops its marker bits, and each
        // further byte adds six bits. For 槽, E6 A7 BD, `c` goes from 0x6 to 0x1A7 to 0x69FD, which
        // lies between 0x4E00 and 0x9FFF and so takes two columns. The text is taken to be
        // well-formed UTF-8.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
        // The bound on i + k keeps a character cut short from being read past the end.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        width += isWide(c) ? 2 : 1;
        i += length;
    }
    return width;
}

std::unique_ptr<ListWriter> csvWriter(WriteText write, char delimiter, std::string decimalSeparator)
{
    return std::make_unique<CsvWriter>(std::move(write), delimiter, std::move(decimalSeparator));
}

std::unique_ptr<ListWriter> tableWriter(WriteText write) { return std::make_unique<TableWriter>(std::move(write)); }

} // namespace mivosk::listfile
