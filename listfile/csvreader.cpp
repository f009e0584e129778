// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "csvreader.h"

#include "partslist.h"
#include "textio.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mivosk::listfile {

namespace {

// The start of the file that the encoding is judged by.
constexpr std::size_t SampleBytes = 64 * 1024;
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Whether the bytes are well-formed UTF-8: shortest forms, no surrogates,
// nothing above U+10FFFF.
bool isUtf8(std::string_view text)
{
    // Unsigned, since the range checks compare bytes from 0x80 up, which a signed char would hold
    // as negative numbers.
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // `low` and `high` bound the second byte alone, which is enough to keep out the refused
        // forms: E0 80 AF would spell U+002F in three bytes, ED A0 80 is the surrogate U+D800, and
        // F4 90 starts past U+10FFFF. Leads 0x80 to 0xC1 and from 0xF5 up match no branch and
        // fail.
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        // The length is tested first, so that s[i + 1] is not read past the end; a character cut
        // short by the end of the text is malformed.
        if (i + length > n || s[i + 1] < low || s[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                return false;
        i += length;
    }
    return true;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// No value when the bytes are no text in the encoding. Plain ASCII reads the same in both, so it
// skips the conversion.
std::optional<std::string> decoded(Encoding encoding, std::string_view bytes)
{
    if (isAscii(bytes))
        return std::string(bytes);
    if (encoding == Encoding::Utf8)
        return isUtf8(bytes) ? std::optional(std::string(bytes)) : std::nullopt;
    return platform::gb18030ToUtf8(bytes);
}

std::string_view trimmed(std::string_view text)
{
    // A text of blanks alone leaves `first` at npos, on which substr() would throw out_of_range.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// How many cells of a header line name a column of the list when it is
// split at `delimiter`; quotes are taken off, doubled quotes kept.
int namedColumns(std::string_view line, char delimiter)
{
    int named = 0;
    std::string cell;
    bool quoted = false;
    const auto count = [&] {
        named += partslist::columnNamed(trimmed(cell)) ? 1 : 0;
        cell.clear();
    };
    for (const char c : line) {
        // A quote flips the state and is not added to the cell, so a doubled quote flips it twice
        // and what follows is judged as before.
        if (c == '"')
            quoted = !quoted;
        else if (c == delimiter && !quoted)
            count();
        else
            cell += c;
    }
    // The last cell has no delimiter after it, so it is counted here.
    count();
    return named;
}

int noSpace(unsigned char) { return 0; }

// libcsv's parser, freed however the reader ends. Strict, as RFC 4180 is:
// a quote in a cell that is not quoted as a whole, or after a quoted cell's
// closing quote, ends the reading rather than joining rows unseen.
struct Csv {
    Csv()
    {
        // CSV_STRICT makes csv_parse() stop at a misplaced quote, CSV_STRICT_FINI makes csv_fini()
        // fail on a quote left open; feed() turns both into a FileError.
        if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
            throw FileError(0, "out of memory");
        // Blanks round a cell are its own: the window's number rules decide
        // on them, and other columns pass through as they were.
        csv_set_space_func(&parser, noSpace);
    }
    ~Csv() { csv_free(&parser); }
    // With a copy, the destructors would free libcsv's buffer twice.
    Csv(const Csv &) = delete;
    Csv &operator=(const Csv &) = delete;

    csv_parser parser{};
};

} // namespace

ReadBytes bytesReader(std::string_view bytes)
{
    // The lambda's own view shrinks with each call, so the next one goes on where this one
    // stopped; once it is empty, n is 0, the sign for the end.
    return [bytes](char *buffer, std::size_t size) mutable {
        const std::size_t n = std::min(size, bytes.size());
        std::memcpy(buffer, bytes.data(), n);
        bytes.remove_prefix(n);
        return static_cast<std::ptrdiff_t>(n);
    };
}

const char *nameOf(Encoding encoding) { return encoding == Encoding::Utf8 ? "UTF-8" : "GB18030"; }

// Bytes go from read_ into buffer_ and from there, a line at a time, through csv_parse(). Its
// callbacks collect cells in building_ and move finished records to ready_, from whose front
// next() takes them.
class CsvReader::Parser {
public:
    explicit Parser(ReadBytes read)
        : read_(std::move(read)),
          buffer_(SampleBytes)
    {
        // The order matters: judgeEncoding() looks at the bytes that fill() brought and steps over
        // a byte-order mark, chooseDelimiter() decodes the first line with that encoding, and
        // libcsv must know the delimiter before next() parses anything.
        fill();
        judgeEncoding();
        chooseDelimiter();
        csv_set_delim(&csv_.parser, static_cast<unsigned char>(delimiter_));
        if (!next(header_))
            throw FileError(0, "the file is empty: a parts list starts with a row naming its columns");
    }

    bool next(Record &record)
    {
        // One feed() may complete no record, as when a line ends inside a quoted cell or a row is
        // blank, so it is repeated until a record is ready or the input is done.
        while (ready_.empty() && !finished_)
            feed();
        if (ready_.empty())
            return false;
        record = std::move(ready_.front());
        ready_.pop_front();
        return true;
    }

    Encoding encoding_ = Encoding::Utf8;
    char delimiter_ = ',';
    Record header_;

private:
    // Fills the buffer from its start; false at the end of the file.
    bool fill()
    {
        // Overwrites what the buffer held, so all of it must have been parsed. Short reads are
        // gathered until the buffer is full, which keeps the sample the same however small the
        // source's pieces are.
        begin_ = end_ = 0;
        while (end_ < buffer_.size() && !atEnd_) {
            const std::ptrdiff_t got = read_(buffer_.data() + end_, buffer_.size() - end_);
            if (got < 0)
                throw FileError(0, "cannot be read");
            if (got == 0)
                atEnd_ = true;
            end_ += static_cast<std::size_t>(got);
        }
        return end_ > 0;
    }

    std::string_view unread() const { return {buffer_.data() + begin_, end_ - begin_}; }

    void judgeEncoding()
    {
        std::string_view sample = unread();
        if (sample.starts_with("\xFF\xFE") || sample.starts_with("\xFE\xFF"))
            throw FileError(0, "UTF-16 text, which is not read: save the list as CSV (UTF-8 or the ANSI code page)");
        // The mark settles the encoding without a look at the rest. Stepping over it keeps its
        // three bytes out of the first header cell.
        if (sample.starts_with(Utf8Bom)) {
            begin_ += Utf8Bom.size();
            encoding_ = Encoding::Utf8;
            return;
        }
        if (sample.find('\0') != std::string_view::npos)
            throw FileError(0, "not a text file: it holds NUL bytes");
        // A line break ends every character in both encodings, so a sample
        // cut after one holds whole characters.
        if (!atEnd_ && sample.rfind('\n') != std::string_view::npos)
            sample = sample.substr(0, sample.rfind('\n') + 1);
        // UTF-8 goes first, its rules being the narrower: the GB18030 bytes B2 DB B8 D6 fail at
        // once, as 0xB2 starts no UTF-8 character. Plain ASCII, or an empty file, counts as UTF-8.
        if (isUtf8(sample))
            encoding_ = Encoding::Utf8;
        else if (platform::gb18030ToUtf8(sample))
            encoding_ = Encoding::Gb18030;
        else
            throw FileError(0, "neither UTF-8 nor GB18030 (GBK) text: save the list as CSV");
    }

    void chooseDelimiter()
    {
        std::string_view line = unread();
        line = line.substr(0, line.find('\n'));
        // Left on, the carriage return would become part of the last column's name.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Bytes that are no text do not name a column either way.
        const std::string text = decoded(encoding_, line).value_or(std::string(line));
        // From -1 the comma is taken even when it names nothing, and `>` leaves a tie with the
        // earlier candidate.
        int best = -1;
        for (const char candidate : {',', ';', '\t'}) {
            const int named = namedColumns(text, candidate);
            if (named > best) {
                best = named;
                delimiter_ = candidate;
            }
        }
    }

    void feed()
    {
        // fill() runs only when the buffer is used up. At the end csv_fini() still calls the
        // callbacks for a last row without a line break, so ready_ may gain a record here.
        if (begin_ == end_ && !fill()) {
            if (csv_fini(&csv_.parser, onCell, onRecord, this) != 0)
                throw FileError(building_.line, "a quoted cell that starts in this row is never closed");
            finished_ = true;
            return;
        }
        // One line at a time, so that each record knows the line it starts
        // on.
        const std::string_view rest = unread();
        const auto newline = rest.find('\n');
        const std::string_view piece = rest.substr(0, newline == std::string_view::npos ? rest.size() : newline + 1);
        if (between_ && piece.find_first_not_of("\r\n") != std::string_view::npos) {
            between_ = false;
            building_.line = line_;
        }
        if (csv_parse(&csv_.parser, piece.data(), piece.size(), onCell, onRecord, this) != piece.size())
            throw FileError(line_, csv_error(&csv_.parser) == CSV_EPARSE
                                       ? "a quote inside a cell that is not quoted as a whole: quote the cell "
                                         "and double its quotes"
                                       : "out of memory");
        if (tooManyCells_)
            throw FileError(building_.line, "a row of more than 4096 cells: this is no parts list");
        begin_ += piece.size();
        // Only a record still open after the piece is measured. One that begins with a buffer and
        // has no line break may fill sixteen of them, exactly 1048576 bytes; a further piece that
        // leaves it open is refused.
        if (!between_) {
            recordBytes_ += piece.size();
            if (recordBytes_ > MaxRecordBytes)
                throw FileError(building_.line, "a row of more than 1 MiB: this is no parts list");
        }
        if (newline != std::string_view::npos)
            ++line_;
    }

    // libcsv's callbacks; nothing may throw through its C code.
    static void onCell(void *bytes, std::size_t size, void *data)
    {
        auto *self = static_cast<Parser *>(data);
        Record &record = self->building_;
        // The cell past the limit is dropped and a flag left, for feed() to throw on once libcsv
        // has returned.
        if (record.cells.size() == MaxRecordCells) {
            self->tooManyCells_ = true;
            return;
        }
        const std::string_view cell(bytes ? static_cast<const char *>(bytes) : "", size);
        // Decoding can wait until the row is split: the later bytes of a GB18030 character are
        // 0x30 to 0x39 or from 0x40 up, so none passes for a delimiter, a quote or a line break.
        auto text = decoded(self->encoding_, cell);
        if (!text) {
            record.undecodable.push_back(record.cells.size());
            text.emplace();
        }
        record.cells.push_back(std::move(*text));
    }

    static void onRecord(int, void *data)
    {
        auto *self = static_cast<Parser *>(data);
        Record &record = self->building_;
        // An undecodable cell has empty text too, so a row with nothing else is kept on its
        // account, while ",," is dropped.
        const bool filled =
            !record.undecodable.empty() || std::any_of(record.cells.begin(), record.cells.end(),
                                                       [](const std::string &cell) { return !cell.empty(); });
        if (filled)
            self->ready_.push_back(std::move(record));
        // Clears a dropped row as well, whose cells would otherwise run on into the next.
        record = Record{};
        record.line = self->line_;
        self->between_ = true;
        self->recordBytes_ = 0;
    }

    ReadBytes read_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    // The source has reported its end; finished_ follows when csv_fini() has run too.
    bool atEnd_ = false;
    bool finished_ = false;
    Csv csv_;
    std::deque<Record> ready_;
    Record building_;
    // The line of the first byte not yet parsed.
    std::uint64_t line_ = 1;
    bool between_ = true;
    std::size_t recordBytes_ = 0;
    bool tooManyCells_ = false;
};

CsvReader::CsvReader(ReadBytes read)
    : parser_(std::make_unique<Parser>(std::move(read)))
{
}

// Defined here, where Parser is complete, as the unique_ptr needs to delete it.
CsvReader::~CsvReader() = default;

Encoding CsvReader::encoding() const { return parser_->encoding_; }
char CsvReader::delimiter() const { return parser_->delimiter_; }
const Record &CsvReader::header() const { return parser_->header_; }
bool CsvReader::next(Record &record) { return parser_->next(record); }

} // namespace mivosk::listfile
