// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// Whole lists weighed from CSV text: every row of the core's case file
// weighs through a file as the window's Calculate does, and lists of each
// dialect come out with their weights, subtotals, total and the cells to
// blame on standard error.

#include "casefile.h"
#include "rowname.h"
#include "weighlist.h"

#include "calculate.h"
#include "partslist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#ifndef MIVOSK_DEFAULT_CASES
#error "MIVOSK_DEFAULT_CASES must name the case file"
#endif
#ifndef MIVOSK_FIXTURES
#error "MIVOSK_FIXTURES must name the folder of the spreadsheets' files"
#endif

namespace {

using namespace mivosk;
using namespace mivosk::listfile;

// Drives weighList end to end on text held in memory and checks what comes back: the exit status,
// the written list and the messages. weighText is the one way in for the three groups of tests.
// The first builds a list out of the case file and pairs the output rows with the cases by order,
// the parameterised Lists compare the output byte for byte, and the Fixtures read files from disk
// and check the sums in whole thousandths. Two of the groups take their expected weights from the
// case file at this path.
std::string casesPath = MIVOSK_DEFAULT_CASES;

// What one run of weighList left behind. The list and the messages are kept apart, so a test can
// tell a row that was written with a remark from a list that was refused with nothing written.
struct Weighed {
    int status;
    std::string output;
    std::string errors;
};

// Both callbacks append, as the text of a run can arrive in several pieces: each message, for one,
// is a call of its own. They return true for a write that succeeded.
Weighed weighText(const std::string &input, const ListOptions &options)
{
    Weighed weighed{0, {}, {}};
    weighed.status = weighList(
        bytesReader(input), options,
        [&weighed](std::string_view text) {
            weighed.output += text;
            return true;
        },
        [&weighed](std::string_view text) {
            weighed.errors += text;
            return true;
        });
    return weighed;
}

// Quotes a cell whatever it holds: a"b becomes "a""b", and an empty cell becomes "". Commas,
// quotes and line breaks of a case's input thus stay within one cell of the list.
std::string quotedCell(const std::string &cell)
{
    std::string quoted(1, '"');
    for (const char c : cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// The window's list entries, as a list names the kinds.
constexpr std::array<std::string_view, SectionKindCount> Entries{"管  子", "槽  钢", "工字钢",
                                                                 "角  钢", "钢  板", "圆  钢"};

// The list is built first, with one row for each usable case, then weighed once as a whole. The
// output is read back with the same CsvReader that weighList reads with.
TEST(WeighList, EveryCaseWeighsThroughAFileAsTheWindowDoes)
{
    // The names stand in the order of the row's cells, since the loop below writes cells 1 to 6 by
    // their index. There is no quantity column, so the cases are compared by their single weight.
    std::string list = "类型,规格,外径/直径,壁厚/厚度,宽度,长度,比例系数\n";
    std::vector<test::CalculateCase> weighed;
    for (const test::CalculateCase &c : test::readCaseFile(casesPath)) {
        // An empty factor cell is the window's starting factor, where an
        // emptied factor field fails; no kind selected has no row.
        if (!sectionKindAt(c.kind) || c.inputs[0].empty())
            continue;
        partslist::Row row;
        // A case gives the factor as its first input; the inputs after it are the cells its kind
        // uses, in the order of columnsOf.
        row[partslist::Column::Factor] = c.inputs[0];
        const auto used = partslist::columnsOf(static_cast<SectionKind>(c.kind));
        // The offset of one skips the factor: the first column the kind uses takes inputs[1], the
        // second inputs[2]. Columns the kind does not use stay empty, as a filled one would keep
        // the row from being weighed.
        for (std::size_t i = 0; i < used.size(); ++i)
            row[used[i]] = c.inputs[i + 1];
        list += Entries[static_cast<std::size_t>(c.kind)];
        for (std::size_t column = 1; column < 7; ++column) {
            list += ',';
            list += quotedCell(row.cells[column]);
        }
        list += '\n';
        // Only cases that got a row are kept, so the nth output row belongs to the nth case here.
        weighed.push_back(c);
    }
    // The status is not looked at: a case may expect a message in place of a weight, and such a
    // row counts as not weighed.
    const Weighed out = weighText(list, {"cases.csv"});

    // The output read back: the header, a row for each case, the total.
    const std::string output = out.output;
    CsvReader reader(bytesReader(output));
    // The two added columns come last. Seven columns go in and nine come out, which puts the
    // weight at index 7.
    const std::size_t weightAt = reader.header().cells.size() - 2;
    ASSERT_EQ(reader.header().cells[weightAt], WeightColumn);
    Record record;
    for (const test::CalculateCase &c : weighed) {
        // A failure is traced to the line of the case file, not to the line of the list built
        // here.
        SCOPED_TRACE(casesPath + ':' + std::to_string(c.line));
        // Fatal, because the record's cells are indexed right after; without a record there is
        // nothing to compare.
        ASSERT_TRUE(reader.next(record));
        EXPECT_EQ(record.cells[weightAt], c.expected);
    }
    // After the last case comes the total row, named in cell 0 because the kind is the first
    // column here, and nothing may follow it.
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(record.cells[0], TotalRow);
    EXPECT_FALSE(reader.next(record));
    // Keeps the test from passing on next to nothing, should the case file shrink or the filter
    // above drop too much.
    EXPECT_GT(weighed.size(), 60U);
}

// A small list with the exact result expected of it. The last two members have defaults, so that a
// case names a locale separator or asks for the table only where it matters.
struct ListCase {
    const char *name;
    std::string input;
    std::string output; // after the byte-order mark, for CSV
    std::string errors;
    int status;
    std::string localeSeparator = ".";
    bool table = false;
};

class Lists : public testing::TestWithParam<ListCase> {};

TEST_P(Lists, WeighedRowByRow)
{
    const ListCase &c = GetParam();
    const Weighed out = weighText(c.input, {"parts.csv", c.localeSeparator, c.table});
    // The mark is expected only in front of CSV that has content. A table has none, and neither
    // has a list refused at its header, where nothing at all is written.
    EXPECT_EQ(out.output, (c.table || c.output.empty() ? "" : "\xEF\xBB\xBF") + c.output);
    EXPECT_EQ(out.errors, c.errors);
    EXPECT_EQ(out.status, c.status);
}

// The numbers can be followed by hand. In the first case 12 × 135.840 is 1630.080, the empty
// quantity counts as one, and 1630.080 + 158.480 makes the total of 1788.560. A factor of 2,0
// doubles 135,840 to 271,680. Rows left out add nothing: five of six fail in
// RowsLeftOutNamedByCell, and the total is that of the first row alone. GoogleTest needs the
// generated names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    WeighList, Lists,
    testing::Values(
        ListCase{"CommaSeparated", "类型,规格,长度,数量\n槽钢,20a,6000,12\n槽  钢,20a,7000,\n",
                 "类型,规格,长度,数量,单重,小计\r\n"
                 "槽钢,20a,6000,12,135.840,1630.080\r\n"
                 "槽  钢,20a,7000,,158.480,158.480\r\n"
                 "合计,,,,,1788.560\r\n",
                 "", AllWeighed},
        ListCase{"SemicolonWithDecimalCommas", "kind;designation;length;factor\r\nchannel;20a;6000;2,0\r\n",
                 "kind;designation;length;factor;单重;小计\r\n"
                 "channel;20a;6000;2,0;271,680;271,680\r\n"
                 "合计;;;;;271,680\r\n",
                 "", AllWeighed},
        ListCase{"TabWithTheLocalesSeparator", "类型\t规格\t长度\n槽钢\t20a\t6000,0\n",
                 "类型\t规格\t长度\t单重\t小计\r\n槽钢\t20a\t6000,0\t135,840\t135,840\r\n合计\t\t\t\t135,840\r\n", "",
                 AllWeighed, ","},
        ListCase{"OtherColumnsPassThrough", "备注,类型,规格,长度\n\"a, \"\"b\"\"\nc\",槽钢,20a,6000\n",
                 "备注,类型,规格,长度,单重,小计\r\n"
                 "\"a, \"\"b\"\"\nc\",槽钢,20a,6000,135.840,135.840\r\n"
                 ",合计,,,,135.840\r\n",
                 "", AllWeighed},
        ListCase{"EarlierWeighingWeighedAnew",
                 "\xEF\xBB\xBF类型,规格,长度,单重,小计\r\n槽钢,20a,6000,1.000,1.000\r\n合计,,,,1.000\r\n",
                 "类型,规格,长度,单重,小计\r\n槽钢,20a,6000,135.840,135.840\r\n合计,,,,135.840\r\n", "", AllWeighed},
        // Read back, the list is split as it was written.
        ListCase{"OtherDelimitersInTheHeaderQuoted", "类型,备;注,规格,长度\n槽钢,a;b,20a,6000\n",
                 "类型,\"备;注\",规格,长度,单重,小计\r\n槽钢,a;b,20a,6000,135.840,135.840\r\n合计,,,,,135.840\r\n", "",
                 AllWeighed},
        ListCase{"HeaderOnly", "类型,长度\n", "类型,长度,单重,小计\r\n合计,,,0.000\r\n", "", AllWeighed},
        ListCase{"RowsLeftOutNamedByCell",
                 "类型,规格,长度,数量,宽度\n"
                 "槽钢,20a,6000,2,\n"
                 "beam,20a,6000,,\n"
                 "槽钢,20a,6000,-1,\n"
                 "槽钢,20a,abc,,\n"
                 "槽钢,99z,6000,,\n"
                 "槽钢,20a,6000,,5\n",
                 "类型,规格,长度,数量,宽度,单重,小计\r\n"
                 "槽钢,20a,6000,2,,135.840,271.680\r\n"
                 "beam,20a,6000,,,请检查你输入的数据!!,\r\n"
                 "槽钢,20a,6000,-1,,请检查你输入的数据!!,\r\n"
                 "槽钢,20a,abc,,,请检查你输入的数据!!,\r\n"
                 "槽钢,99z,6000,,,无此规格,\r\n"
                 "槽钢,20a,6000,,5,请检查你输入的数据!!,\r\n"
                 "合计,,,,,5 行未计入,271.680\r\n",
                 "parts.csv:3: 类型: not a kind of the list\n"
                 "parts.csv:4: 数量: not a whole number from 0 to 1000000000000\n"
                 "parts.csv:5: 长度: “abc” is not a number (请检查你输入的数据!!)\n"
                 "parts.csv:6: 规格: 无此规格: “99z” is no designation of the tables\n"
                 "parts.csv:7: 宽度: not used by this kind\n",
                 SomeNotWeighed},
        // Calculate reads the length before the factor.
        ListCase{
            "FirstBadCellInCalculatesOrder", "类型,规格,长度,比例系数\n槽钢,20a,abc,x\n",
            "类型,规格,长度,比例系数,单重,小计\r\n槽钢,20a,abc,x,请检查你输入的数据!!,\r\n合计,,,,1 行未计入,0.000\r\n",
            "parts.csv:2: 长度: “abc” is not a number (请检查你输入的数据!!)\n", SomeNotWeighed},
        ListCase{"MissingColumnIsEmpty", "类型,规格\n槽钢,20a\n",
                 "类型,规格,单重,小计\r\n槽钢,20a,请检查你输入的数据!!,\r\n合计,,1 行未计入,0.000\r\n",
                 "parts.csv:2: 长度: empty, and the kind needs it (请检查你输入的数据!!)\n", SomeNotWeighed},
        ListCase{"RaggedRowKeepsItsCells", "类型,规格,长度\n槽钢,20a,6000,extra\n槽钢,20a\n",
                 "类型,规格,长度,单重,小计\r\n"
                 "槽钢,20a,6000,请检查你输入的数据!!,,extra\r\n"
                 "槽钢,20a,,请检查你输入的数据!!,\r\n"
                 "合计,,,2 行未计入,0.000\r\n",
                 "parts.csv:2: column 4: a cell beyond the columns the first row names\n"
                 "parts.csv:3: 长度: empty, and the kind needs it (请检查你输入的数据!!)\n",
                 SomeNotWeighed},
        ListCase{"NoKindColumn", "规格,长度\n20a,6000\n", "",
                 "parts.csv:1: the first row names no 类型 (kind) column; a list's columns are 类型, 规格, "
                 "外径/直径, 壁厚/厚度, 宽度, 长度, 比例系数 and 数量, or kind, designation, diameter, thickness, "
                 "width, length, factor and quantity\n",
                 NotAList},
        ListCase{"ColumnNamedTwice", "类型,长度,Length\n", "",
                 "parts.csv:1: “长度” and “Length” name the same column\n", NotAList},
        ListCase{"ReadingStopsAtABrokenQuote", "类型,规格,长度\n槽钢,20a,6000\n槽钢,20\"a,6000\n",
                 "类型,规格,长度,单重,小计\r\n槽钢,20a,6000,135.840,135.840\r\n",
                 "parts.csv:3: a quote inside a cell that is not quoted as a whole: quote the cell and double its "
                 "quotes\n",
                 NotAList},
        ListCase{"TableForATerminal", "类型,规格,长度,数量\n槽钢,20a,6000,12\nangle,50x50x5,100,\n",
                 "类型   规格     长度  数量     单重      小计\n"
                 "槽钢   20a      6000  12    135.840  1630.080\n"
                 "angle  50x50x5  100           0.377     0.377\n"
                 "合计                                 1630.457\n",
                 "", AllWeighed, ".", true}),
    mivosk::test::RowName());

// The files LibreOffice made from one sheet of the case file's parts
// (make_fixtures.py): every row weighs as its case says, in every dialect
// and encoding, and the subtotals add up to the total.
struct FixtureCase {
    const char *name;
    // Relative to MIVOSK_FIXTURES. It is also the file name given to weighList, so the expected
    // messages begin with it.
    const char *file;
    char decimalSeparator; // of the numbers in the file and the output
};

class Fixtures : public testing::TestWithParam<FixtureCase> {};

// "[-]digits<separator>ddd" in thousandths.
long long thousandths(std::string text, char separator)
{
    // The separator must stand four characters from the end, before exactly three decimals.
    // "135.840" has it at index 3 of 7 and becomes 135840. Whole numbers make the products and the
    // sum below exact, with no rounding to allow for.
    const auto at = text.find(separator);
    EXPECT_EQ(at, text.size() - 4) << text;
    text.erase(at, 1);
    return std::stoll(text);
}

TEST_P(Fixtures, WeighAsTheirCases)
{
    const FixtureCase &c = GetParam();
    // Keyed by line of the case file, which is what the first column of each fixture holds.
    std::map<int, std::string> expected;
    for (const test::CalculateCase &calculateCase : test::readCaseFile(casesPath))
        expected[calculateCase.line] = calculateCase.expected;

    // Binary, so that line ends and the bytes of each encoding reach the reader as they are in the
    // file.
    std::ifstream file(std::string(MIVOSK_FIXTURES) + '/' + c.file, std::ios::binary);
    ASSERT_TRUE(file) << c.file;
    const std::string input{std::istreambuf_iterator<char>(file), {}};
    // The locale's separator counts for the tab-separated file alone; the delimiter settles it for
    // the others.
    const Weighed out = weighText(input, {c.file, ".", false});
    EXPECT_EQ(out.status, SomeNotWeighed);
    const std::string name = c.file;
    // The same three messages are expected of every file, whatever its encoding or delimiter, so
    // the line numbers have to agree across the dialects too.
    EXPECT_EQ(out.errors, name + ":12: 规格: 无此规格: “20A” is no designation of the tables\n" + name +
                              ":14: 规格: 无此规格: “56b” is no designation of the tables\n" + name +
                              ":42: 长度: “六米” is not a number (请检查你输入的数据!!)\n");

    const std::string output = out.output;
    CsvReader reader(bytesReader(output));
    const std::vector<std::string> header = reader.header().cells;
    // Ten columns of the sheet and the two added ones. The indexes used below follow from this: 0
    // the case's line, 1 the kind, 8 the quantity, 10 the weight and 11 the subtotal.
    ASSERT_EQ(header.size(), 12U);
    ASSERT_EQ(header[0], "用例");
    ASSERT_EQ(header[8], "数量");
    Record record;
    long long sum = 0;
    int weighed = 0;
    // Stops with the total row still in the record, which the checks after the loop read.
    while (reader.next(record) && record.cells[1] != TotalRow) {
        std::string weight = record.cells[10];
        if (record.cells[0].empty()) { // the row that cannot be weighed
            EXPECT_EQ(weight, CheckInputMessage);
            continue;
        }
        SCOPED_TRACE(std::string(c.file) + ": the case of line " + record.cells[0]);
        // at() throws for a line that holds no case, where operator[] would make up an empty
        // expectation.
        const std::string &want = expected.at(std::stoi(record.cells[0]));
        // A designation missing from the tables is an expected result: the message stands in the
        // weight's cell and the subtotal stays empty.
        if (want == NotFoundText) {
            EXPECT_EQ(weight, want);
            EXPECT_EQ(record.cells[11], "");
            continue;
        }
        ++weighed;
        // The file's numbers have its own separator while the case file writes '.', so both are
        // brought to thousandths before they are compared.
        const long long single = thousandths(weight, c.decimalSeparator);
        EXPECT_EQ(single, thousandths(want, '.'));
        // An empty quantity stands for one piece, so the subtotal then equals the single weight.
        const long long quantity = record.cells[8].empty() ? 1 : std::stoll(record.cells[8]);
        const long long subtotal = thousandths(record.cells[11], c.decimalSeparator);
        EXPECT_EQ(subtotal, single * quantity);
        sum += subtotal;
    }
    EXPECT_EQ(record.cells[1], TotalRow);
    // The three rows named in the messages: two unknown designations and one length that is no
    // number.
    EXPECT_EQ(record.cells[10], "3 行未计入");
    // The total must be the sum of the subtotals as written, to the last thousandth.
    EXPECT_EQ(thousandths(record.cells[11], c.decimalSeparator), sum);
    EXPECT_FALSE(reader.next(record));
    EXPECT_GT(weighed, 25);
}

INSTANTIATE_TEST_SUITE_P(WeighList, Fixtures,
                         testing::Values(FixtureCase{"LibreOfficeUtf8", "libreoffice-utf8.csv", '.'},
                                         FixtureCase{"LibreOfficeTabs", "libreoffice-tab.txt", '.'},
                                         FixtureCase{"LibreOfficeGermanSemicolons", "libreoffice-de.csv", ','},
                                         FixtureCase{"ExcelGb18030Crlf", "excel-gb18030.csv", '.'},
                                         FixtureCase{"ExcelUtf8WithBom", "excel-utf8-bom.csv", '.'}),
                         mivosk::test::RowName());

} // namespace
