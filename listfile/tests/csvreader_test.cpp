// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Mivosk developers
// The CSV reader on the files spreadsheets write: encodings, delimiters,
// line endings, quoting, the line each record starts on, and the files it
// refuses.

#include "csvreader.h"
#include "rowname.h"
#include "textio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace mivosk::listfile;

// A source that hands out `bytes` at most `piece` bytes at a time.
ReadBytes readerOf(std::string bytes, std::size_t piece)
{
    // The lambda owns the bytes and its position in them, so the source does not depend on the
    // caller's string. Once all is handed out n is 0, which the reader takes as the end.
    return [bytes = std::move(bytes), piece, at = std::size_t{0}](char *buffer, std::size_t size) mutable {
        const std::size_t n = std::min({size, piece, bytes.size() - at});
        std::memcpy(buffer, bytes.data() + at, n);
        at += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

struct Read {
    Encoding encoding;
    char delimiter;
    std::vector<Record> records; // the header first
};

Read readAll(const std::string &bytes, std::size_t piece)
{
    CsvReader reader(readerOf(bytes, piece));
    // The constructor has already parsed the header, so it is put first by hand and next() adds
    // the rows after it.
    Read read{reader.encoding(), reader.delimiter(), {reader.header()}};
    Record record;
    while (reader.next(record))
        read.records.push_back(record);
    return read;
}

struct FileCase {
    const char *name;
    std::string bytes;
    Encoding encoding;
    char delimiter;
    // Each record as the line it starts on and its cells, the header included.
    std::vector<std::pair<std::uint64_t, std::vector<std::string>>> records;
};

class Files : public testing::TestWithParam<FileCase> {};

TEST_P(Files, ReadAsWritten)
{
    const FileCase &c = GetParam();
    // Whole, and a byte at a time, the same records.
    for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{1}}) {
        SCOPED_TRACE("read " + std::to_string(piece) + " bytes at a time");
        // With one byte at a time, the reader must gather short reads before it judges the
        // encoding and the delimiter.
        const Read read = readAll(c.bytes, piece);
        EXPECT_EQ(read.encoding, c.encoding);
        EXPECT_EQ(read.delimiter, c.delimiter);
        // An assertion, since the loop below indexes both lists with the same i.
        ASSERT_EQ(read.records.size(), c.records.size());
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(read.records[i].line, c.records[i].first) << "record " << i;
            EXPECT_EQ(read.records[i].cells, c.records[i].second) << "record " << i;
            EXPECT_TRUE(read.records[i].undecodable.empty());
        }
    }
}

// Written as escapes because this source is itself UTF-8; the bytes are 类型,规格,长度,数量, as the case
// Gb18030Crlf expects them back.
const std::string Gb18030Header = "\xC0\xE0\xD0\xCD,\xB9\xE6\xB8\xF1,\xB3\xA4\xB6\xC8,\xCA\xFD\xC1\xBF";

INSTANTIATE_TEST_SUITE_P(
    Reader, Files,
    testing::Values(
        FileCase{"Utf8Lf",
                 "类型,规格,长度\n槽钢,20a,6000\n",
                 Encoding::Utf8,
                 ',',
                 {{1, {"类型", "规格", "长度"}}, {2, {"槽钢", "20a", "6000"}}}},
        FileCase{"Utf8BomCrlf",
                 "\xEF\xBB\xBFkind,length\r\nplate,10\r\n",
                 Encoding::Utf8,
                 ',',
                 {{1, {"kind", "length"}}, {2, {"plate", "10"}}}},
        FileCase{
            "NoLastLineBreak", "类型,长度\n圆钢,5", Encoding::Utf8, ',', {{1, {"类型", "长度"}}, {2, {"圆钢", "5"}}}},
        FileCase{"Gb18030Crlf",
                 Gb18030Header + "\r\n\xB2\xDB\xB8\xD6,20a,6000,12\r\n",
                 Encoding::Gb18030,
                 ',',
                 {{1, {"类型", "规格", "长度", "数量"}}, {2, {"槽钢", "20a", "6000", "12"}}}},
        FileCase{"SemicolonDecimalComma",
                 "类型;长度;比例系数\n钢板;1,5;0,5\n",
                 Encoding::Utf8,
                 ';',
                 {{1, {"类型", "长度", "比例系数"}}, {2, {"钢板", "1,5", "0,5"}}}},
        FileCase{"Tab", "类型\t长度\n圆钢\t5 \n", Encoding::Utf8, '\t', {{1, {"类型", "长度"}}, {2, {"圆钢", "5 "}}}},
        // The delimiter is the one that names columns, not the commonest.
        FileCase{"SemicolonHeaderWithCommas",
                 "类型;注,释;长度\n圆钢;a,b;5\n",
                 Encoding::Utf8,
                 ';',
                 {{1, {"类型", "注,释", "长度"}}, {2, {"圆钢", "a,b", "5"}}}},
        FileCase{"QuotedCells",
                 "类型,备注\n圆钢,\"a, \"\"b\"\"\nc\"\n钢板,\"\"\n",
                 Encoding::Utf8,
                 ',',
                 {{1, {"类型", "备注"}}, {2, {"圆钢", "a, \"b\"\nc"}}, {4, {"钢板", ""}}}},
        FileCase{"BlankAndEmptyRowsSkipped",
                 "类型,长度\n\n,\n\r\n圆钢,5\n,,\n",
                 Encoding::Utf8,
                 ',',
                 {{1, {"类型", "长度"}}, {5, {"圆钢", "5"}}}},
        FileCase{"RaggedRows",
                 "类型,长度\n圆钢\n钢板,1,2,3\n",
                 Encoding::Utf8,
                 ',',
                 {{1, {"类型", "长度"}}, {2, {"圆钢"}}, {3, {"钢板", "1", "2", "3"}}}}),
    mivosk::test::RowName());

// A header cell with bytes that are no text does not keep the cells beside
// it from choosing the delimiter.
TEST(Reader, UndecodableHeaderCellStillChoosesTheDelimiter)
{
    // The byte-order mark makes it UTF-8, whatever follows.
    const Read read = readAll("\xEF\xBB\xBF类型;\xFF,x;长度\n圆钢;1;5\n", 1);
    // The byte FF keeps the line from being decoded, so its raw bytes are split instead: the comma
    // names no column, the semicolon two.
    EXPECT_EQ(read.delimiter, ';');
    EXPECT_EQ(read.records[0].cells, (std::vector<std::string>{"类型", "", "长度"}));
    // With the semicolon chosen, FF and ",x" form one cell, the second, which is emptied and
    // marked while its neighbours keep their places.
    EXPECT_EQ(read.records[0].undecodable, std::vector<std::size_t>{1});
}

// GB18030's four-byte sequences, which GBK lacks, where the system has
// GB18030: Windows has it, Wine 8 only GBK.
TEST(Reader, Gb18030FourByteSequences)
{
    // Asks the system's own converter with the same bytes that the test reads below.
    if (!mivosk::platform::gb18030ToUtf8("\x95\x32\x82\x36"))
        GTEST_SKIP() << "this system reads GBK, but not GB18030";
    // The second and fourth bytes of these sequences are ASCII digits or lie above 0x7F, so
    // splitting at commas before decoding must leave them whole.
    const Read read = readAll("\xC0\xE0\xD0\xCD,\xB1\xB8\xD7\xA2\n\x95\x32\x82\x36,\x81\x30\x81\x30\n", 1);
    EXPECT_EQ(read.encoding, Encoding::Gb18030);
    ASSERT_EQ(read.records.size(), 2U);
    EXPECT_EQ(read.records[1].cells, (std::vector<std::string>{"𠀀", "\u0080"}));
}

// Records and lines past the first 64 KiB, where the reader reads on, with
// a quoted line break across the boundary.
TEST(Reader, LinesCountOnPastItsFirstBuffer)
{
    // The header takes 14 bytes and each row 9, so the loop stops after 7280 rows at 14 + 65520 =
    // 65534 bytes. The reader's first buffer of 65536 then ends two bytes into 角, and the record
    // must be joined from two buffers before its cells are decoded.
    std::string bytes = "类型,备注\n";
    std::uint64_t line = 1;
    while (bytes.size() < 65530) {
        bytes += "圆钢,x\n";
        ++line;
    }
    bytes += "角钢,\"" + std::string(20, 'y') + "\n" + std::string(20, 'z') + "\"\n钢板,last\n";
    const Read read = readAll(bytes, 4096);
    ASSERT_EQ(read.records.size(), line + 2);
    // `line` counts the header and the short rows, one line each, so as an index from 0 it is the
    // long record, which starts on the line after them.
    EXPECT_EQ(read.records[line].line, line + 1);
    EXPECT_EQ(read.records[line].cells[1], std::string(20, 'y') + "\n" + std::string(20, 'z'));
    // Two lines further on, as the break inside the quotes counts as a line too.
    EXPECT_EQ(read.records[line + 1].line, line + 3);
    EXPECT_EQ(read.records[line + 1].cells[1], "last");
}

// A cell that is no text in the encoding judged from the file's start is
// marked, and the rest of the row read.
struct UndecodableCase {
    const char *name;
    std::string cell;
};

class Undecodable : public testing::TestWithParam<UndecodableCase> {};

TEST_P(Undecodable, CellsAreMarked)
{
    // 70000 bytes put the cell past the 64 KiB that the encoding is judged by. Inside them it
    // would fail the UTF-8 check for the whole file instead of being marked alone.
    std::string bytes = "类型,长度\n";
    while (bytes.size() < 70000)
        bytes += "圆钢,5\n";
    bytes += GetParam().cell + ",5\n";
    CsvReader reader(readerOf(bytes, 1 << 20));
    EXPECT_EQ(reader.encoding(), Encoding::Utf8);
    Record record;
    // Stops at the first marked record. If none is marked, `record` still holds the last row, and
    // the checks below fail.
    while (reader.next(record) && record.undecodable.empty()) {
    }
    EXPECT_EQ(record.undecodable, std::vector<std::size_t>{0});
    EXPECT_EQ(record.cells, (std::vector<std::string>{"", "5"}));
}

// Each case breaks another rule of isUtf8(): B2 and C0 start no character, 80 after E0 is below
// A0, A0 after ED is above 9F, 90 after F4 is above 8F, E7 B1 lacks its third byte, and 80 cannot
// stand without a lead.
INSTANTIATE_TEST_SUITE_P(
    Reader, Undecodable,
    testing::Values(UndecodableCase{"Gb18030", "\xB2\xDB\xB8\xD6"}, UndecodableCase{"Overlong", "\xC0\xAF"},
                    UndecodableCase{"OverlongThreeBytes", "\xE0\x80\xAF"}, UndecodableCase{"Surrogate", "\xED\xA0\x80"},
                    UndecodableCase{"AboveUnicode", "\xF4\x90\x80\x80"}, UndecodableCase{"CutShort", "\xE7\xB1"},
                    UndecodableCase{"LoneContinuation", "a\x80"}),
    mivosk::test::RowName());

struct RefusedCase {
    const char *name;
    std::string bytes;
    // 0 where the refusal concerns the file as a whole and not a row.
    std::uint64_t line;
    const char *reason; // a part of it
};

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, WithTheLineToBlame)
{
    const RefusedCase &c = GetParam();
    // Reading to the end is needed, as some files are refused by the constructor and others only
    // by a later next(). Getting through without an exception is the failure.
    try {
        readAll(c.bytes, 1 << 20);
        FAIL() << "read";
    } catch (const FileError &error) {
        EXPECT_EQ(error.line(), c.line);
        EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reader, Refused,
    testing::Values(RefusedCase{"Empty", "", 0, "empty"}, RefusedCase{"OnlyBlankLines", "\r\n\n", 0, "empty"},
                    RefusedCase{"Utf16", "\xFF\xFEk\0i\0n\0d\0", 0, "UTF-16"},
                    RefusedCase{"Binary",
                                std::string("\x7F"
                                            "ELF\x02\x01\x01\0\0\0",
                                            10),
                                0, "NUL"},
                    RefusedCase{"NeitherEncoding", "类型\n\xFF\xFF\n", 0, "neither UTF-8 nor GB18030"},
                    RefusedCase{"QuoteNeverClosed", "类型,备注\n圆钢,5\n钢板,\"open\n\n", 3, "never closed"},
                    RefusedCase{"QuoteInUnquotedCell", "类型,备注\n圆钢,5\n圆钢,5\"\n", 3, "quote"},
                    RefusedCase{"TextAfterClosingQuote", "类型,备注\n圆钢,\"5\"x\n", 2, "quote"},
                    RefusedCase{"RowTooLong", "类型,备注\n圆钢,\"" + std::string(MaxRecordBytes + 1, 'x'), 2, "1 MiB"},
                    RefusedCase{"TooManyCells", "类型\n" + std::string(MaxRecordCells + 1, ',') + "x\n", 2,
                                "4096 cells"}),
    mivosk::test::RowName());

} // namespace
