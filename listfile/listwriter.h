// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The weighed list as it leaves the program: rows of UTF-8 cells in, text
// out through a WriteText. As CSV for a spreadsheet, in the dialect the list
// came in (its delimiter; numbers with the decimal separator that the
// dialect implies), UTF-8 with a byte-order mark so that Excel reads the
// Chinese, one row at a time; or as a table aligned for a terminal, which is
// written whole at the end.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mivosk::listfile {

// Writes UTF-8 text; false when it could not be written.
using WriteText = std::function<bool(std::string_view utf8)>;

class ListWriter {
public:
    virtual ~ListWriter() = default;

    // The cells at the positions in `numbers` hold numbers in the window's
    // form ("135.840"); the others are text.
    virtual void row(const std::vector<std::string> &cells, const std::vector<std::size_t> &numbers) = 0;
    // Writes what is left; false when some text could not be written.
    virtual bool finish() = 0;
};

std::unique_ptr<ListWriter> csvWriter(WriteText write, char delimiter, std::string decimalSeparator);
std::unique_ptr<ListWriter> tableWriter(WriteText write);

// How many terminal columns a UTF-8 text takes: two for each wide East
// Asian character, one for others.
std::size_t displayWidth(std::string_view text);

} // namespace mivosk::listfile
