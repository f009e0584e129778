// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// A parts list, weighed row by row. A row holds a kind and the texts of the
// list's columns, each of one meaning whatever the kind; weigh() puts the
// cells its kind uses into the fields the window would show them in and runs
// the window's own Calculate on them, so a row's outcome is exactly the
// window's: the weight text, NotFoundText or the failure. Its subtotal is
// the printed weight times the quantity, and Total adds the subtotals, both
// in exact decimals of the printed three-decimal values, so that the printed
// subtotals add up to the printed total digit for digit.
#pragma once

#include "sectionkind.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mivosk::partslist {

enum class Column {
    Kind,        // 类型: the kind, as the window's list names it or in English
    Designation, // 规格: channel, I-beam and angle
    Diameter,    // 外径/直径: the tube's outer diameter, the round bar's diameter
    Thickness,   // 壁厚/厚度: the tube's wall, the plate's thickness
    Width,       // 宽度: the plate's width
    Length,      // 长度: every kind
    Factor,      // 比例系数: the multiplying factor; empty is 1
    Quantity,    // 数量: how many of the part; empty is 1
};

inline constexpr std::size_t ColumnCount = 8;

struct ColumnName {
    std::string_view chinese;
    std::string_view english;
};

// The names a header row gives the columns, in the order of Column.
inline constexpr std::array<ColumnName, ColumnCount> ColumnNames{{
    {"类型", "kind"},
    {"规格", "designation"},
    {"外径/直径", "diameter"},
    {"壁厚/厚度", "thickness"},
    {"宽度", "width"},
    {"长度", "length"},
    {"比例系数", "factor"},
    {"数量", "quantity"},
}};

// The column a header cell names: its Chinese or its English name, in any
// case, with or without blanks; nothing for another name.
std::optional<Column> columnNamed(std::string_view header);

// The kind a cell names: the window's list entry with or without its blanks
// ("槽  钢", "槽钢"), or its English name in any case, with or without
// blanks or a hyphen (tube or pipe, channel, I-beam, angle, plate, round bar).
std::optional<SectionKind> kindNamed(std::string_view cell);

// The columns that a kind's fields are read from, besides kind, factor and
// quantity.
std::vector<Column> columnsOf(SectionKind kind);

// The largest quantity of a row.
inline constexpr std::uint64_t MaxQuantity = 1'000'000'000'000;

struct Row {
    std::array<std::string, ColumnCount> cells; // UTF-8

    std::string &operator[](Column column) { return cells[static_cast<std::size_t>(column)]; }
    const std::string &operator[](Column column) const { return cells[static_cast<std::size_t>(column)]; }
};

// A cell that keeps a row from being weighed, and why: one that is no row of
// the list, the first that made Calculate fail, or the designation that is
// not in the catalogue.
struct CellError {
    Column column;
    std::string reason;
};

struct WeighedRow {
    enum class Outcome {
        Weight,   // `weight` is the weight, `subtotal` that of the quantity
        NotFound, // `weight` is NotFoundText; `errors` names the designation
        Failure,  // `weight` is CheckInputMessage, as the window's box says;
                  // `errors` names the cell, unless the weight is out of range
        Invalid,  // the row is no row of the list: `errors` says why
    };
    Outcome outcome;
    std::string weight;
    std::string subtotal;
    std::vector<CellError> errors;
};

// Weighs one row, reading its numbers with `decimalSeparator` as the window
// does with its locale's.
WeighedRow weigh(const Row &row, std::string_view decimalSeparator);

// The sum of the subtotals of the rows added, exactly, and how many rows
// were left out of it (not found, failed or invalid).
class Total {
public:
    Total();
    ~Total();
    Total(Total &&) noexcept;
    Total &operator=(Total &&) noexcept;

    void add(const WeighedRow &row);
    // Three decimals, as the subtotals: "[-]digits.ddd".
    std::string text() const;
    std::uint64_t leftOut() const { return leftOut_; }

private:
    struct Sum;
    std::unique_ptr<Sum> sum_;
    std::uint64_t leftOut_ = 0;
};

} // namespace mivosk::partslist
