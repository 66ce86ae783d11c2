/*
 * Checks build_line_index against hand-worked texts. The global line_index must hold a start and
 * length for each indexed line, then an end entry of length zero at indexed_bytes, then a null
 * start. The view fields must be left untouched. A second test feeds 6100 lines to show that the
 * index stops at 6000.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "text/line_index.h"
#include "text/text_document.h"

namespace {
using Entry = std::pair<uint32_t, uint16_t>;  // start as an offset into the text, length

struct IndexCase {
    const char* name;
    std::string text;
    int32_t wrap_width;
    int32_t line_count;
    std::vector<Entry> lines;  // the indexed lines
    uint32_t indexed_bytes;    // where the end entry starts
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

// Starts become offsets from document.text, so cases are written without pointers.
std::vector<Entry> indexed_lines(const TextDocument& document) {
    std::vector<Entry> lines;
    for (uint32_t k = 0; k < document.indexed_lines; ++k)
        lines.emplace_back(static_cast<uint32_t>(line_index.line_starts[k] - document.text),
                           line_index.line_lengths[k]);
    return lines;
}

class LineIndexBuild : public ::testing::TestWithParam<IndexCase> {};

TEST_P(LineIndexBuild, RecordsLinesEndEntryAndTerminator) {
    const IndexCase& c = GetParam();
    TextDocument document{};
    document.text = c.text.c_str();
    document.wrap_width = c.wrap_width;
    document.line_count = c.line_count;
    // These values are arbitrary and are checked after the build, to show the build does not move
    // the view.
    document.top_line = 7;
    document.win_height = 13;
    build_line_index(document);

    EXPECT_EQ(indexed_lines(document), c.lines);
    uint32_t n = document.indexed_lines;
    EXPECT_EQ(document.indexed_bytes, c.indexed_bytes);
    EXPECT_EQ(line_index.line_starts[n], c.text.c_str() + document.indexed_bytes);
    EXPECT_EQ(line_index.line_lengths[n], 0);
    EXPECT_EQ(line_index.line_starts[n + 1], nullptr);
    EXPECT_EQ(line_index.line_lengths[n + 1], 0);
    EXPECT_EQ(document.top_line, 7) << "the view position is left alone";
    EXPECT_EQ(document.win_height, 13);
}

// The wrap cases use width 10. "the quick brown fox" breaks after the space at offset 9, so the
// first line keeps it and is 10 long. "ab cdefghijkl" breaks after its space at offset 2, for a
// 3-byte line. A space at offset 10 opens the second line, and with no space the cut is hard at
// 10. line_count caps the entries: with 1, the first line is cut hard at 10 bytes. With 4 on
// "ab\ncd\nef\n", only three entries exist and the end entry sits at 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineIndexBuild,
    ::testing::Values(
        IndexCase{"EndingInLineFeed", "ab\ncd\nef\n", 65535, 4, {{0, 2}, {3, 2}, {6, 2}}, 9},
        IndexCase{"NoFinalLineFeed", "ab\ncd", 65535, 2, {{0, 2}, {3, 2}}, 5}, IndexCase{"Empty", "", 65535, 1, {}, 0},
        IndexCase{"EmptyLines", "\n\nx", 65535, 3, {{0, 0}, {1, 0}, {2, 1}}, 3},
        IndexCase{"LineCountStopsTheIndex", "a\nb\nc\n", 65535, 2, {{0, 1}, {2, 1}}, 4},
        IndexCase{"BreakAtSpaceKeepsTheSpaceShown", "the quick brown fox", 10, 5, {{0, 10}, {10, 9}}, 19},
        IndexCase{"BreakAtSpaceBeforeTheLimit", "ab cdefghijkl", 10, 5, {{0, 3}, {3, 10}}, 13},
        IndexCase{"SpaceJustPastTheLimitStartsTheNextLine", "abcdefghij klm", 10, 5, {{0, 10}, {10, 4}}, 14},
        IndexCase{"HardBreakWithoutSpace", "abcdefghijklmno", 10, 5, {{0, 10}, {10, 5}}, 15},
        IndexCase{"SpaceAtPositionZeroNotConsidered", " abcdefghijk", 5, 5, {{0, 5}, {5, 5}, {10, 2}}, 12},
        IndexCase{"LineFeedAtTheLimitGivesEmptyLine", "abcdefghij\nxy", 10, 5, {{0, 10}, {10, 0}, {11, 2}}, 13},
        IndexCase{"LastAllowedLineLooksForNoSpace", "the quick brown fox", 10, 1, {{0, 10}}, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// 6100 lines of 3 bytes: the entries stop at 6000, so the end entry sits at byte 18000 and entry
// 6001 is the null terminator.
TEST(LineIndexCap, IndexesTheFirst6000LinesOnly) {
    std::string text;
    for (int i = 0; i < 6100; ++i) text += "xy\n";
    TextDocument document{};
    document.text = text.c_str();
    document.wrap_width = 65535;
    document.line_count = 6101;
    build_line_index(document);
    EXPECT_EQ(document.indexed_lines, 6000u);
    EXPECT_EQ(document.indexed_bytes, 6000u * 3);
    EXPECT_EQ(line_index.line_starts[5999], text.c_str() + 5999 * 3);
    EXPECT_EQ(line_index.line_starts[6000], text.c_str() + 6000 * 3);
    EXPECT_EQ(line_index.line_lengths[6000], 0);
    EXPECT_EQ(line_index.line_starts[6001], nullptr);
}
}  // namespace
