// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
#include "partslist.h"

#include "calculate.h"
#include "errors.h"
#include "numbertext.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <charconv>

namespace mivosk::partslist {

namespace {

using boost::multiprecision::cpp_int;

// ASCII letters in lower case, without blanks and hyphens: how names are
// compared.
std::string folded(std::string_view text)
{
    std::string folded;
    for (const char c : text) {
        if (c == ' ' || c == '-')
            continue;
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

// The panel of one row: the kind and the field texts, and what Calculate
// makes of them.
class RowPanel : public InputPanel {
public:
    RowPanel(SectionKind kind, std::array<std::string, 5> fields)
        : kind_(kind),
          fields_(std::move(fields))
    {
    }

    int selectedKind() const override { return static_cast<int>(kind_); }
    std::string text(PanelField field) const override { return fields_[static_cast<std::size_t>(field)]; }
    void setText(PanelField field, const std::string &text) override
    {
        fields_[static_cast<std::size_t>(field)] = text;
    }
    void showMessage(const std::string &message) override { message_ = message; }

    const std::string &result() const { return fields_[static_cast<std::size_t>(PanelField::Edit1)]; }
    const std::optional<std::string> &message() const { return message_; }

private:
    SectionKind kind_;
    std::array<std::string, 5> fields_;
    std::optional<std::string> message_;
};

std::optional<std::uint64_t> quantityOf(std::string_view cell)
{
    const auto first = cell.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return 1;
    cell = cell.substr(first, cell.find_last_not_of(' ') - first + 1);
    std::uint64_t quantity = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), quantity);
    if (error != std::errc() || end != cell.data() + cell.size() || quantity > MaxQuantity)
        return std::nullopt;
    return quantity;
}

// The printed weight "[-]digits.ddd" in thousandths.
cpp_int thousandths(std::string_view weight)
{
    cpp_int value = 0;
    for (const char c : weight)
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    return weight.starts_with('-') ? cpp_int(-value) : value;
}

std::string threeDecimals(const cpp_int &thousandths)
{
    std::string digits = cpp_int(boost::multiprecision::abs(thousandths)).str();
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    digits.insert(digits.size() - 3, 1, '.');
    return thousandths < 0 ? '-' + digits : digits;
}

// Why Calculate failed a row: the first cell that is no number, in the order
// Calculate reads them (the kind's fields, then the factor); nothing when
// every one is a number and the weight is out of range.
std::optional<CellError> failureOf(const Row &row, const std::vector<Column> &used, std::string_view separator)
{
    std::vector<Column> read;
    for (const Column column : used)
        if (column != Column::Designation)
            read.push_back(column);
    read.push_back(Column::Factor);
    for (const Column column : read) {
        const std::string &text = row[column];
        if (column == Column::Factor && text.empty())
            continue;
        try {
            TextToNumber(text, separator);
        } catch (const ConversionError &) {
            return CellError{column, text.empty() ? "empty, and the kind needs it" : "“" + text + "” is not a number"};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Column> columnNamed(std::string_view header)
{
    const std::string name = folded(header);
    for (std::size_t i = 0; i < ColumnCount; ++i) {
        const auto [chinese, english] = ColumnNames[i];
        // A Chinese name with two meanings is also known by either half.
        const auto slash = chinese.find('/');
        if (name == folded(english) || name == chinese ||
            (slash != std::string_view::npos &&
             (name == chinese.substr(0, slash) || name == chinese.substr(slash + 1))))
            return static_cast<Column>(i);
    }
    return std::nullopt;
}

std::optional<SectionKind> kindNamed(std::string_view cell)
{
    struct Name {
        std::string_view name;
        SectionKind kind;
    };
    static constexpr std::array<Name, 13> names{{
        {"管子", SectionKind::Pipe},
        {"tube", SectionKind::Pipe},
        {"pipe", SectionKind::Pipe},
        {"槽钢", SectionKind::Channel},
        {"channel", SectionKind::Channel},
        {"工字钢", SectionKind::IBeam},
        {"ibeam", SectionKind::IBeam},
        {"角钢", SectionKind::Angle},
        {"angle", SectionKind::Angle},
        {"钢板", SectionKind::Plate},
        {"plate", SectionKind::Plate},
        {"圆钢", SectionKind::RoundBar},
        {"roundbar", SectionKind::RoundBar},
    }};
    const std::string name = folded(cell);
    const auto found = std::find_if(names.begin(), names.end(), [&name](const Name &n) { return n.name == name; });
    return found == names.end() ? std::nullopt : std::optional(found->kind);
}

std::vector<Column> columnsOf(SectionKind kind)
{
    switch (kind) {
    case SectionKind::Pipe:
        return {Column::Diameter, Column::Thickness, Column::Length};
    case SectionKind::Channel:
    case SectionKind::IBeam:
    case SectionKind::Angle:
        return {Column::Designation, Column::Length};
    case SectionKind::Plate:
        return {Column::Thickness, Column::Length, Column::Width};
    case SectionKind::RoundBar:
        return {Column::Diameter, Column::Length};
    }
    return {};
}

WeighedRow weigh(const Row &row, std::string_view decimalSeparator)
{
    WeighedRow weighed{WeighedRow::Outcome::Invalid, {}, {}, {}};
    const auto kind = kindNamed(row[Column::Kind]);
    if (!kind)
        weighed.errors.push_back({Column::Kind, row[Column::Kind].empty() ? "no kind" : "not a kind of the list"});
    const auto quantity = quantityOf(row[Column::Quantity]);
    if (!quantity)
        weighed.errors.push_back({Column::Quantity, "not a whole number from 0 to " + std::to_string(MaxQuantity)});
    if (!kind)
        return weighed;
    const std::vector<Column> used = columnsOf(*kind);
    for (const Column column :
         {Column::Designation, Column::Diameter, Column::Thickness, Column::Width, Column::Length})
        if (std::find(used.begin(), used.end(), column) == used.end() && !row[column].empty())
            weighed.errors.push_back({column, "not used by this kind"});
    if (!weighed.errors.empty())
        return weighed;

    // The kind's columns go into Edit3, Edit4 and Edit5, in the order the
    // window shows its fields.
    std::array<std::string, 5> fields{"", row[Column::Factor].empty() ? "1" : row[Column::Factor], "", "", ""};
    for (std::size_t i = 0; i < used.size(); ++i)
        fields[2 + i] = row[used[i]];
    RowPanel panel(*kind, std::move(fields));
    Calculate(panel, decimalSeparator);
    if (panel.message()) {
        weighed.outcome = WeighedRow::Outcome::Failure;
        weighed.weight = *panel.message();
        if (auto error = failureOf(row, used, decimalSeparator))
            weighed.errors.push_back(std::move(*error));
    } else if (panel.result() == NotFoundText) {
        weighed.outcome = WeighedRow::Outcome::NotFound;
        weighed.weight = panel.result();
        weighed.errors.push_back(
            {Column::Designation, "“" + row[Column::Designation] + "” is no designation of the tables"});
    } else {
        weighed.outcome = WeighedRow::Outcome::Weight;
        weighed.weight = panel.result();
        weighed.subtotal = threeDecimals(thousandths(weighed.weight) * *quantity);
    }
    return weighed;
}

struct Total::Sum {
    cpp_int thousandths = 0;
};

Total::Total()
    : sum_(std::make_unique<Sum>())
{
}

Total::~Total() = default;
Total::Total(Total &&) noexcept = default;
Total &Total::operator=(Total &&) noexcept = default;

void Total::add(const WeighedRow &row)
{
    if (row.outcome == WeighedRow::Outcome::Weight)
        sum_->thousandths += thousandths(row.subtotal);
    else
        ++leftOut_;
}

std::string Total::text() const { return threeDecimals(sum_->thousandths); }

} // namespace mivosk::partslist
