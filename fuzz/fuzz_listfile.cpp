// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Arbitrary bytes as a parts list's file. Weighing must end with a status of
// 0, 1 or 2 and never crash; when the file is a list, the weighed output is
// read back and each row's 单重 must be what the window's Calculate writes
// on a panel filled from the row's own cells, each 小计 that weight times
// the quantity, and the total their exact sum.
#include "calculate.h"
#include "csvreader.h"
#include "partslist.h"
#include "weighlist.h"

#include "fakepanel.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace mivosk;
using boost::multiprecision::cpp_int;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// "[-]digits.ddd" in thousandths, the point where the dialect puts it.
std::optional<cpp_int> thousandths(const std::string &text, char point)
{
    const bool negative = text.starts_with('-');
    const auto at = text.find(point);
    if (at == std::string::npos || at + 4 != text.size() || at == (negative ? 1U : 0U))
        return std::nullopt;
    cpp_int value = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        if (i == at)
            continue;
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? cpp_int(-value) : value;
}

// The window's outcome for the texts of a row: what Edit1 shows, or the
// message.
std::string windowOutcome(SectionKind kind, const std::string &factor, const std::vector<std::string> &fields,
                          const std::string &separator)
{
    test::FakePanel panel;
    panel.kind = static_cast<int>(kind);
    panel[PanelField::Edit2] = factor.empty() ? "1" : factor;
    for (std::size_t i = 0; i < fields.size(); ++i)
        panel.fields[2 + i] = fields[i];
    Calculate(panel, separator);
    return panel.messages.empty() ? panel[PanelField::Edit1] : panel.messages.front();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    std::string output;
    const int status = listfile::weighList(
        listfile::bytesReader(input), {"fuzz.csv", ",", false},
        [&output](std::string_view text) {
            output += text;
            return true;
        },
        [](std::string_view) { return true; });
    require(status == listfile::AllWeighed || status == listfile::SomeNotWeighed || status == listfile::NotAList);
    if (status == listfile::NotAList)
        return 0;

    listfile::CsvReader reader(listfile::bytesReader(output));
    const std::vector<std::string> header = reader.header().cells;
    require(header.size() >= 2 && header[header.size() - 2] == listfile::WeightColumn &&
            header.back() == listfile::SubtotalColumn);
    std::array<std::optional<std::size_t>, partslist::ColumnCount> at;
    for (std::size_t i = 0; i + 2 < header.size(); ++i)
        if (const auto column = partslist::columnNamed(header[i]))
            at[static_cast<std::size_t>(*column)] = i;
    const auto cellOf = [&at](const listfile::Record &record, partslist::Column column) {
        const auto i = at[static_cast<std::size_t>(column)];
        return i && *i < record.cells.size() ? record.cells[*i] : std::string();
    };
    const char point = listfile::decimalSeparatorOf(reader.delimiter(), ",").front();
    const std::size_t weightAt = header.size() - 2;

    std::vector<listfile::Record> rows;
    for (listfile::Record record; reader.next(record);)
        rows.push_back(record);
    require(!rows.empty());
    cpp_int sum = 0;
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        const listfile::Record &record = rows[r];
        require(record.cells.size() >= header.size());
        const std::string &weight = record.cells[weightAt];
        const std::string &subtotal = record.cells[weightAt + 1];
        if (subtotal.empty()) {
            require(weight == NotFoundText || weight == CheckInputMessage);
            continue;
        }
        const auto kind = partslist::kindNamed(cellOf(record, partslist::Column::Kind));
        require(kind.has_value());
        std::vector<std::string> fields;
        for (const partslist::Column column : partslist::columnsOf(*kind))
            fields.push_back(cellOf(record, column));
        const std::string shown =
            windowOutcome(*kind, cellOf(record, partslist::Column::Factor), fields, std::string(1, point));
        std::string asShown = weight;
        std::replace(asShown.begin(), asShown.end(), point, '.');
        require(asShown == shown);
        const auto single = thousandths(weight, point);
        std::string quantityText = cellOf(record, partslist::Column::Quantity);
        quantityText.erase(0, quantityText.find_first_not_of(' '));
        quantityText.erase(quantityText.find_last_not_of(' ') + 1);
        const cpp_int quantity = quantityText.empty() ? cpp_int(1) : cpp_int(std::stoull(quantityText));
        const auto sub = thousandths(subtotal, point);
        require(single && sub && *sub == *single * quantity);
        sum += *sub;
    }
    const listfile::Record &total = rows.back();
    require(cellOf(total, partslist::Column::Kind) == listfile::TotalRow);
    require(thousandths(total.cells[weightAt + 1], point) == sum);
    return 0;
}
