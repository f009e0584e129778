// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// A parts list weighed from its CSV file to a CSV file or a terminal table,
// row by row as the file is read: the header row says which cell holds
// which column of the list (any order, Chinese or English names; other
// columns pass through), each row is weighed by the core's partslist, and
// the weight, its subtotal and finally the exact total are written after
// it. Each cell that keeps a row from being weighed is reported as
// `FILE:LINE: COLUMN: reason`.
#pragma once

#include "csvreader.h"
#include "listwriter.h"
#include "partslist.h"

#include <string>
#include <string_view>
#include <vector>

namespace mivosk::listfile {

// The exit statuses of the command line's parts list.
inline constexpr int AllWeighed = 0;
inline constexpr int SomeNotWeighed = 1; // every row is still written
inline constexpr int NotAList = 2;       // unreadable, or no parts list

// The columns that the weighed list adds, and the name of its total row.
inline constexpr std::string_view WeightColumn = "单重";
inline constexpr std::string_view SubtotalColumn = "小计";
inline constexpr std::string_view TotalRow = "合计";

struct ListOptions {
    std::string fileName; // as messages name it
    // The decimal separator of the user's locale, which tab-separated lists
    // use; comma-separated lists use '.', semicolon-separated ones ','.
    std::string localeDecimalSeparator = ".";
    bool table = false;
};

int weighList(const ReadBytes &read, const ListOptions &options, const WriteText &output, const WriteText &errors);

// The parts of a list's file, for a window to edit: the cells of each row
// in the list's columns, mapped by the header row as weighList maps them;
// the outcomes and the total of an earlier weighing are left out, other
// columns dropped. Throws FileError, whose line is 0 when no line is to
// blame.
struct ReadParts {
    std::vector<partslist::Row> parts;
    char delimiter;
};
ReadParts readParts(const ReadBytes &read);

// The decimal separator of a list with this delimiter.
std::string decimalSeparatorOf(char delimiter, const std::string &localeDecimalSeparator);

} // namespace mivosk::listfile
