// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The parts list: every row of the case file weighs as the window's
// Calculate does for the same texts; kinds and columns by their names;
// rows that are no rows of the list; exact subtotals and totals.

#include "calculate.h"
#include "casefile.h"
#include "partslist.h"
#include "rowname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef MIVOSK_DEFAULT_CASES
#error "MIVOSK_DEFAULT_CASES must name the case file"
#endif

namespace {

using namespace mivosk;
using namespace mivosk::partslist;
using Outcome = WeighedRow::Outcome;

std::string casesPath = MIVOSK_DEFAULT_CASES;

// The window's list entries, as the first column of a row names a kind.
constexpr std::array<std::string_view, SectionKindCount> Entries{"管  子", "槽  钢", "工字钢",
                                                                 "角  钢", "钢  板", "圆  钢"};

// A case's texts as a list row: the factor, then Edit3 to Edit5 into the
// columns the kind reads them from.
Row rowOf(const test::CalculateCase &c)
{
    Row row;
    row[Column::Kind] = std::string(Entries[static_cast<std::size_t>(c.kind)]);
    row[Column::Factor] = c.inputs[0];
    const std::vector<Column> used = columnsOf(static_cast<SectionKind>(c.kind));
    for (std::size_t i = 0; i < used.size(); ++i)
        row[used[i]] = c.inputs[i + 1];
    return row;
}

TEST(PartsList, EveryCaseWeighsAsTheWindowDoes)
{
    const std::vector<test::CalculateCase> cases = test::readCaseFile(casesPath);
    int weighed = 0;
    for (const test::CalculateCase &c : cases) {
        // An empty factor cell is the window's starting factor, where an
        // emptied factor field fails; no kind selected has no row.
        if (!sectionKindAt(c.kind) || c.inputs[0].empty())
            continue;
        SCOPED_TRACE(casesPath + ':' + std::to_string(c.line));
        const WeighedRow row = weigh(rowOf(c), ".");
        ++weighed;
        EXPECT_EQ(row.weight, c.expected);
        if (c.expected == CheckInputMessage)
            EXPECT_EQ(row.outcome, Outcome::Failure);
        else if (c.expected == NotFoundText)
            EXPECT_EQ(row.outcome, Outcome::NotFound);
        else // One of each; exact decimals have no negative zero.
            EXPECT_EQ(row.subtotal, c.expected == "-0.000" ? "0.000" : c.expected);
    }
    EXPECT_GT(weighed, 60);
}

struct NameCase {
    const char *name;
    std::string_view text;
    std::optional<SectionKind> kind;
};

// Failures name the row.
template <class Case>
void PrintTo(const Case &c, std::ostream *out) requires requires
{
    c.name;
}
{
    *out << c.name;
}

class KindNames : public testing::TestWithParam<NameCase> {};

TEST_P(KindNames, AreTheListsEntriesOrEnglish) { EXPECT_EQ(kindNamed(GetParam().text), GetParam().kind); }

INSTANTIATE_TEST_SUITE_P(
    Names, KindNames,
    testing::Values(NameCase{"entry", "槽  钢", SectionKind::Channel},
                    NameCase{"entry_without_blanks", "槽钢", SectionKind::Channel},
                    NameCase{"entry_with_one_blank", "角 钢", SectionKind::Angle},
                    NameCase{"three_characters", "工字钢", SectionKind::IBeam},
                    NameCase{"tube", "tube", SectionKind::Pipe}, NameCase{"pipe", "Pipe", SectionKind::Pipe},
                    NameCase{"i_beam", "I-beam", SectionKind::IBeam},
                    NameCase{"round_bar", "Round bar", SectionKind::RoundBar},
                    NameCase{"plate_upper_case", "PLATE", SectionKind::Plate}, NameCase{"empty", "", std::nullopt},
                    NameCase{"another_word", "beam", std::nullopt}, NameCase{"entry_cut_short", "槽", std::nullopt},
                    NameCase{"ideographic_space_inside", "槽\u3000钢", std::nullopt}),
    test::RowName());

TEST(PartsList, ColumnsByEitherName)
{
    for (std::size_t i = 0; i < ColumnCount; ++i) {
        EXPECT_EQ(columnNamed(ColumnNames[i].chinese), static_cast<Column>(i)) << ColumnNames[i].chinese;
        EXPECT_EQ(columnNamed(ColumnNames[i].english), static_cast<Column>(i)) << ColumnNames[i].english;
    }
    EXPECT_EQ(columnNamed("直径"), Column::Diameter);
    EXPECT_EQ(columnNamed("壁厚"), Column::Thickness);
    EXPECT_EQ(columnNamed(" Quantity "), Column::Quantity);
    EXPECT_EQ(columnNamed("备注"), std::nullopt);
    EXPECT_EQ(columnNamed(""), std::nullopt);
}

struct RowCase {
    const char *name;
    std::vector<std::pair<Column, std::string>> cells;
    Outcome outcome;
    std::string weight;
    std::string subtotal;
    std::vector<Column> badCells;
};

class Rows : public testing::TestWithParam<RowCase> {};

TEST_P(Rows, WeighOrSayWhichCell)
{
    Row row;
    for (const auto &[column, text] : GetParam().cells)
        row[column] = text;
    const WeighedRow weighed = weigh(row, ",");
    EXPECT_EQ(weighed.outcome, GetParam().outcome);
    EXPECT_EQ(weighed.weight, GetParam().weight);
    EXPECT_EQ(weighed.subtotal, GetParam().subtotal);
    std::vector<Column> bad;
    for (const CellError &error : weighed.errors) {
        bad.push_back(error.column);
        EXPECT_FALSE(error.reason.empty());
    }
    EXPECT_EQ(bad, GetParam().badCells);
}

// Numbers with a decimal comma, as from a semicolon file.
INSTANTIATE_TEST_SUITE_P(
    List, Rows,
    testing::Values(
        RowCase{"channel",
                {{Column::Kind, "槽钢"}, {Column::Designation, "20a"}, {Column::Length, "6000"}},
                Outcome::Weight,
                "135.840",
                "135.840",
                {}},
        RowCase{"twelve_channels",
                {{Column::Kind, "channel"},
                 {Column::Designation, "20a"},
                 {Column::Length, "6000"},
                 {Column::Quantity, "12"}},
                Outcome::Weight,
                "135.840",
                "1630.080",
                {}},
        RowCase{"none_of_them",
                {{Column::Kind, "channel"},
                 {Column::Designation, "20a"},
                 {Column::Length, "6000"},
                 {Column::Quantity, " 0 "}},
                Outcome::Weight,
                "135.840",
                "0.000",
                {}},
        RowCase{"factor_with_a_comma",
                {{Column::Kind, "channel"},
                 {Column::Designation, "20a"},
                 {Column::Length, "6000"},
                 {Column::Factor, "0,5"}},
                Outcome::Weight,
                "67.920",
                "67.920",
                {}},
        RowCase{"factor_with_a_point",
                {{Column::Kind, "channel"},
                 {Column::Designation, "20a"},
                 {Column::Length, "6000"},
                 {Column::Factor, "0.5"}},
                Outcome::Failure,
                std::string(CheckInputMessage),
                "",
                {Column::Factor}},
        RowCase{"angle_in_lower_case",
                {{Column::Kind, "角  钢"}, {Column::Designation, "50x50x5"}, {Column::Length, "1000"}},
                Outcome::Weight,
                "3.770",
                "3.770",
                {}},
        RowCase{"a_billion_plates",
                {{Column::Kind, "钢板"},
                 {Column::Thickness, "10"},
                 {Column::Length, "200"},
                 {Column::Width, "300"},
                 {Column::Quantity, "1000000000"}},
                Outcome::Weight,
                "4.710",
                "4710000000.000",
                {}},
        RowCase{"not_in_the_catalogue",
                {{Column::Kind, "I-beam"}, {Column::Designation, "99z"}, {Column::Length, "6000"}},
                Outcome::NotFound,
                std::string(NotFoundText),
                "",
                {Column::Designation}},
        RowCase{"empty_length",
                {{Column::Kind, "round bar"}, {Column::Diameter, "20"}},
                Outcome::Failure,
                std::string(CheckInputMessage),
                "",
                {Column::Length}},
        // Calculate reads the kind's fields before the factor.
        RowCase{"length_before_factor",
                {{Column::Kind, "plate"},
                 {Column::Thickness, "10"},
                 {Column::Length, "x"},
                 {Column::Width, "300"},
                 {Column::Factor, "y"}},
                Outcome::Failure,
                std::string(CheckInputMessage),
                "",
                {Column::Length}},
        // Every cell a number, the weight beyond single precision.
        RowCase{
            "weight_out_of_range",
            {{Column::Kind, "plate"}, {Column::Thickness, "1e30"}, {Column::Length, "1e30"}, {Column::Width, "1e30"}},
            Outcome::Failure,
            std::string(CheckInputMessage),
            "",
            {}},
        RowCase{
            "width_of_a_channel",
            {{Column::Kind, "channel"}, {Column::Designation, "20a"}, {Column::Length, "6000"}, {Column::Width, "300"}},
            Outcome::Invalid,
            "",
            "",
            {Column::Width}},
        RowCase{"unknown_kind",
                {{Column::Kind, "beam"}, {Column::Length, "6000"}},
                Outcome::Invalid,
                "",
                "",
                {Column::Kind}},
        RowCase{"no_kind", {{Column::Length, "6000"}}, Outcome::Invalid, "", "", {Column::Kind}},
        RowCase{"quantity_with_a_fraction",
                {{Column::Kind, "tube"},
                 {Column::Diameter, "100"},
                 {Column::Thickness, "5"},
                 {Column::Length, "6000"},
                 {Column::Quantity, "1,5"}},
                Outcome::Invalid,
                "",
                "",
                {Column::Quantity}},
        RowCase{"negative_quantity",
                {{Column::Kind, "tube"}, {Column::Quantity, "-1"}},
                Outcome::Invalid,
                "",
                "",
                {Column::Quantity}},
        RowCase{"quantity_too_large",
                {{Column::Kind, "tube"}, {Column::Quantity, "1000000000001"}},
                Outcome::Invalid,
                "",
                "",
                {Column::Quantity}},
        RowCase{"every_bad_cell_named",
                {{Column::Kind, "plate"}, {Column::Designation, "20a"}, {Column::Quantity, "x"}},
                Outcome::Invalid,
                "",
                "",
                {Column::Quantity, Column::Designation}}),
    test::RowName());

Row part(std::vector<std::pair<Column, std::string>> cells)
{
    Row row;
    for (auto &[column, text] : cells)
        row[column] = std::move(text);
    return row;
}

// Rows whose printed weights the case file gives.
Row channel(const std::string &factor, const std::string &quantity)
{
    return part({{Column::Kind, "槽钢"},
                 {Column::Designation, "20a"},
                 {Column::Length, factor == "0" ? "-6000" : "6000"},
                 {Column::Factor, factor},
                 {Column::Quantity, quantity}});
}

Row hugeRoundBar(const std::string &quantity)
{
    return part({{Column::Kind, "圆钢"},
                 {Column::Diameter, "1"},
                 {Column::Length, "1"},
                 {Column::Factor, "1e39"},
                 {Column::Quantity, quantity}});
}

Row smallPlate(const std::string &quantity)
{
    return part({{Column::Kind, "钢板"},
                 {Column::Thickness, "1000"},
                 {Column::Length, "1000"},
                 {Column::Width, "1000"},
                 {Column::Factor, "0.0000079617834"},
                 {Column::Quantity, quantity}});
}

struct TotalCase {
    const char *name;
    std::vector<Row> rows;
    std::vector<std::string> subtotals;
    std::string total;
};

class Totals : public testing::TestWithParam<TotalCase> {};

// Subtotals and totals are exact decimals of the printed values, at any
// magnitude the window prints; double arithmetic would lose the last digits.
TEST_P(Totals, AddUpToThePrintedDigits)
{
    Total total;
    std::vector<std::string> subtotals;
    for (const Row &row : GetParam().rows) {
        const WeighedRow weighed = weigh(row, ".");
        subtotals.push_back(weighed.subtotal);
        total.add(weighed);
    }
    EXPECT_EQ(subtotals, GetParam().subtotals);
    EXPECT_EQ(total.text(), GetParam().total);
    EXPECT_EQ(total.leftOut(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sums, Totals,
    testing::Values(
        TotalCase{"nothing", {}, {}, "0.000"},
        TotalCase{"twelve_and_one", {channel("1.0", "12"), channel("1.0", "")}, {"1630.080", "135.840"}, "1765.920"},
        TotalCase{
            "negative_and_positive", {channel("-1", "3"), channel("1.0", "2")}, {"-407.520", "271.680"}, "-135.840"},
        TotalCase{"negative_zero_five_times", {channel("0", "5")}, {"0.000"}, "0.000"},
        TotalCase{"under_a_kilogram", {smallPlate("5"), smallPlate("1")}, {"0.310", "0.062"}, "0.372"},
        TotalCase{"a_trillion_huge_parts_and_a_channel",
                  {hugeRoundBar("1000000000000"), channel("1.0", "1")},
                  {"6165376531565002580000000000000000000000000000.000", "135.840"},
                  "6165376531565002580000000000000000000000000135.840"}),
    test::RowName());

TEST(PartsList, TotalCountsTheRowsLeftOut)
{
    Total total;
    for (const char *designation : {"20a", "99z", "20a"}) {
        Row row;
        row[Column::Kind] = "channel";
        row[Column::Designation] = designation;
        row[Column::Length] = "6000";
        total.add(weigh(row, "."));
    }
    Row invalid;
    total.add(weigh(invalid, "."));
    EXPECT_EQ(total.text(), "271.680");
    EXPECT_EQ(total.leftOut(), 2u);
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--cases")
            casesPath = argv[i + 1];
    return RUN_ALL_TESTS();
}
