// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// A parts list's CSV file, read as spreadsheets write it, in pieces so that
// memory does not grow with the file. The constructor reads the file's
// start: the encoding (UTF-8 with or without a byte-order mark, else
// GB18030, as Excel saves CSV on a Chinese Windows) and, from the header
// row, the delimiter (comma, semicolon or tab). libcsv splits the bytes into
// records (RFC 4180: quoted cells, doubled quotes, line breaks in quotes);
// each record comes out of next() with the line it starts on and its cells
// as UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mivosk::listfile {

enum class Encoding { Utf8, Gb18030 };

// Reads up to `size` bytes into `buffer`: how many, 0 at the end, -1 when
// the source cannot be read.
using ReadBytes = std::function<std::ptrdiff_t(char *buffer, std::size_t size)>;

// Bytes held in memory, which must outlive the reader, read as a file.
ReadBytes bytesReader(std::string_view bytes);

// The file cannot be read as a list; `line` is 0 when no line is to blame.
class FileError : public std::runtime_error {
public:
    FileError(std::uint64_t line, const std::string &reason)
        : std::runtime_error(reason),
          line_(line)
    {
    }
    std::uint64_t line() const { return line_; }

private:
    std::uint64_t line_;
};

struct Record {
    std::uint64_t line = 0; // where it starts, from 1
    std::vector<std::string> cells;
    // Cells that are no text in the file's encoding; their text is empty.
    std::vector<std::size_t> undecodable;
};

// The longest record read, and the most cells in one.
inline constexpr std::size_t MaxRecordBytes = 1 << 20;
inline constexpr std::size_t MaxRecordCells = 4096;

class CsvReader {
public:
    // Reads the file's start and its header row; throws FileError.
    explicit CsvReader(ReadBytes read);
    ~CsvReader();

    Encoding encoding() const;
    char delimiter() const;
    const Record &header() const;

    // The next record that has a cell that is not empty; false after the
    // last. Throws FileError.
    bool next(Record &record);

private:
    class Parser;
    std::unique_ptr<Parser> parser_;
};

// The text of an encoding, for messages: "UTF-8", "GB18030".
const char *nameOf(Encoding encoding);

} // namespace mivosk::listfile
