/*
 * Tests draw_text_page and run_text_reader against the scripted backend. The TextView fixture
 * makes a string the current text in the global text_document as a loader would, builds its line
 * index, and paints a '#' backdrop around it. The tests can then see which cells a page draws and
 * which it leaves, and where each key moves the view.
 */
#include <string>
#include <vector>

#include "screen/keys.h"
#include "support/test_support.h"
#include "text/line_index.h"
#include "text/text_document.h"
#include "text/text_view.h"

namespace {
constexpr uint8_t window_attr = 0x1E;
// Distinct from window_attr, so rect_has_attr can tell drawn cells from untouched ones.
constexpr uint8_t backdrop_attr = 0x47;

std::string numbered_lines(int count, bool final_line_feed) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i) text += '\n';
        text += "line " + std::to_string(i);
    }
    if (final_line_feed) text += '\n';
    return text;
}

int line_feeds(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class TextView : public ScriptedTest {
protected:
    std::string text;

    // Makes `body` the current text, as a loader leaves it, in a window of
    // width x height at (3, 2) over a backdrop of '#'.
    void show(std::string body, int width, int height) {
        text = std::move(body);
        text_document = {};
        text_document.text = text.c_str();
        // One more than the line feeds, as a loader counts.
        text_document.line_count = 1 + line_feeds(text);
        text_document.wrap_width = 65535;
        text_document.win_left = 3;
        text_document.win_top = 2;
        text_document.win_width = static_cast<uint8_t>(width);
        text_document.win_height = static_cast<uint8_t>(height);
        text_document.text_attr = window_attr;
        // Needs text and line_count set first, since the index is built from them.
        build_line_index(text_document);
        fill_rect(1, 1, 80, 25, backdrop_attr, '#');
    }

    // Window row r is screen row 2 + r, starting at column 3.
    std::string window_row(int r) { return row_text(2 + r, 3, text_document.win_width); }
};

TEST_F(TextView, ShortTextLeavesTheRowsBelowItsEndAsTheyWere) {
    // "three\n" makes four counted lines: rows 0 to 2 hold text, row 3 is the blank end entry, and
    // rows 4 to 12 stay backdrop.
    show("one\ntwo\nthree\n", 20, 13);
    draw_text_page(text_document);
    EXPECT_EQ(window_row(0), "one" + std::string(17, ' '));
    EXPECT_EQ(window_row(2), "three" + std::string(15, ' '));
    EXPECT_EQ(window_row(3), std::string(20, ' ')) << "the end entry is a blank row";
    EXPECT_TRUE(rect_has_attr(3, 2, 20, 4, window_attr));
    for (int r = 4; r < 13; ++r) EXPECT_EQ(window_row(r), std::string(20, '#')) << "row " << r;
    EXPECT_TRUE(rect_has_attr(3, 6, 20, 9, backdrop_attr));
    // The columns on either side of the window's first row stay backdrop: the window is 20 wide
    // from column 3, so columns 1 to 2 and 23 to 80 are untouched.
    EXPECT_EQ(row_text(2, 1, 2), "##");
    EXPECT_EQ(row_text(2, 23, 58), std::string(58, '#'));
}

TEST_F(TextView, ColumnOffsetShowsTheRestOfEachLine) {
    std::string hundred;
    // 100 printable bytes from '!' cycling over 90 values, so any column shift shows in the text.
    for (int i = 0; i < 100; ++i) hundred += static_cast<char>('!' + i % 90);
    show(hundred + "\nshort\n\xb1\x01~1F\n", 80, 4);
    // Moves the window to column 1 with width 80, so row_text(2) is exactly its first row.
    text_document.win_left = 1;
    draw_text_page(text_document);
    EXPECT_EQ(row_text(2), hundred.substr(0, 80));
    EXPECT_EQ(row_text(3), "short" + std::string(75, ' '));
    EXPECT_EQ(row_text(4, 1, 5), "\xb1\x01~1F") << "bytes are shown raw, markup included";
    EXPECT_EQ(attr_at(3, 4), window_attr);

    text_document.col_offset = 30;
    draw_text_page(text_document);
    // From offset 30, 70 bytes remain, padded with 10 spaces to 80.
    EXPECT_EQ(row_text(2), hundred.substr(30) + std::string(10, ' '));
    EXPECT_EQ(row_text(3), std::string(80, ' ')) << "a line shorter than the offset is blank";
    EXPECT_TRUE(rect_has_attr(1, 2, 80, 4, window_attr));
}

TEST_F(TextView, PageFromTheMiddleOfTheText) {
    show(numbered_lines(30, false), 10, 3);
    text_document.top_line = 28;
    draw_text_page(text_document);
    EXPECT_EQ(window_row(0), "line 28   ");
    EXPECT_EQ(window_row(1), "line 29   ");
    EXPECT_EQ(window_row(2), "          ") << "the end entry";
}

TEST_F(TextView, EmptyTextIsOneBlankRow) {
    show("", 10, 3);
    draw_text_page(text_document);
    EXPECT_EQ(window_row(0), std::string(10, ' '));
    EXPECT_EQ(window_row(1), std::string(10, '#'));
}

// ---- the reader ------------------------------------------------------------

struct ReaderCase {
    const char* name;
    int lines;             // numbered lines of the text
    bool final_line_feed;  // one more counted line
    int width, height;
    int32_t top, col;           // view on entry
    std::vector<uint8_t> keys;  // scan codes, Esc added
    int32_t expected_top, expected_col;
};

class Reader : public TextView, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(Reader, MovesTheViewWithinItsBounds) {
    const ReaderCase& c = GetParam();
    show(numbered_lines(c.lines, c.final_line_feed), c.width, c.height);
    text_document.top_line = c.top;
    text_document.col_offset = c.col;
    for (uint8_t scan : c.keys) backend.press(scan, 0);
    backend.press(scan_esc, 0x1B);
    run_to_end([] { run_text_reader(text_document); });
    EXPECT_EQ(text_document.top_line, c.expected_top);
    EXPECT_EQ(text_document.col_offset, c.expected_col);
    // Every key, the Esc included, was read.
    EXPECT_EQ(backend.keys_left(), 0u);
}

using K = std::vector<uint8_t>;
const uint8_t up = scan_up, down = scan_down, pgup = scan_pgup, pgdn = scan_pgdn;
const uint8_t home = scan_home, end = scan_end, left = scan_left, right = scan_right;

INSTANTIATE_TEST_SUITE_P(
    Keys, Reader,
    ::testing::Values(
        ReaderCase{"DownAndUp", 100, false, 80, 13, 0, 0, K{down, down, up}, 1, 0},
        ReaderCase{"UpAtTheTopDoesNothing", 100, false, 80, 13, 0, 0, K{up, pgup}, 0, 0},
        ReaderCase{"DownStopsWithTheLastLineAtTheBottom", 100, false, 80, 13, 86, 0, K{down, down, down}, 87, 0},
        ReaderCase{"PgDnOnce", 100, false, 80, 13, 0, 0, K{pgdn}, 13, 0},
        ReaderCase{"PgDnSixTimes", 100, false, 80, 13, 0, 0, K(6, pgdn), 78, 0},
        ReaderCase{"PgDnLastPage", 100, false, 80, 13, 0, 0, K(7, pgdn), 87, 0},
        ReaderCase{"PgDnAtTheEnd", 100, false, 80, 13, 0, 0, K(9, pgdn), 87, 0},
        ReaderCase{"PgUpOnce", 100, false, 80, 13, 87, 0, K{pgup}, 74, 0},
        ReaderCase{"PgUpSixTimes", 100, false, 80, 13, 87, 0, K(6, pgup), 9, 0},
        ReaderCase{"PgUpToTheTop", 100, false, 80, 13, 87, 0, K(7, pgup), 0, 0},
        ReaderCase{"PgUpFromOnePage", 100, false, 80, 13, 13, 0, K{pgup}, 0, 0},
        ReaderCase{"ShortTextDoesNotScroll", 3, true, 80, 13, 0, 0, K{down, pgdn, end}, 0, 0},
        ReaderCase{"FinalLineFeedCountsALine", 20, true, 80, 13, 0, 0, K{end}, 8, 0},
        ReaderCase{"HomeResetsBoth", 100, false, 80, 13, 50, 7, K{home}, 0, 0},
        ReaderCase{"EndGoesToTheLastPage", 100, false, 80, 13, 5, 0, K{end}, 87, 0},
        ReaderCase{"EndResetsTheOffsetOnTheLastPage", 100, false, 80, 13, 87, 4, K{end}, 87, 0},
        ReaderCase{"EndInShortTextResetsTheOffset", 3, true, 80, 13, 0, 9, K{end}, 0, 0},
        ReaderCase{"RightAndLeft", 3, false, 80, 13, 0, 0, K{right, right, right, left}, 0, 2},
        ReaderCase{"LeftAtZeroDoesNothing", 3, false, 80, 13, 0, 0, K{left}, 0, 0},
        ReaderCase{"RightStopsAtTheWrapWidth", 3, false, 80, 13, 0, 65454, K{right, right}, 0, 65455},
        ReaderCase{"OtherKeysIgnored", 100, false, 80, 13, 5, 3, K{scan_enter, scan_space, scan_f1}, 5, 3},
        ReaderCase{"PastTheIndexEndGoesToItsLastLine", 7000, false, 80, 20, 0, 0, K{end}, 5980, 0},
        ReaderCase{"PastTheIndexDownStops", 7000, false, 80, 20, 5979, 0, K{down, down, pgdn}, 5980, 0},
        ReaderCase{"PastTheIndexPgDnStops", 7000, false, 80, 20, 5950, 0, K{pgdn, pgdn}, 5980, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextView, ReaderDrawsTheViewAfterEachKey) {
    show(numbered_lines(100, false), 12, 5);
    backend.press(scan_pgdn, 0);
    backend.press(scan_right, 0);
    run_until_keys_run_out([] { run_text_reader(text_document); });
    // PgDn on a 5-row window sets the top to 5 and Right sets the offset to 1, so the rows show
    // "ine 5" to "ine 9".
    EXPECT_EQ(window_row(0), "ine 5       ");
    EXPECT_EQ(window_row(4), "ine 9       ");
    // Screen row 7 is just below the window's rows 2 to 6 and stays backdrop.
    EXPECT_EQ(row_text(7, 3, 12), std::string(12, '#'));
}

TEST_F(TextView, ReaderDiscardsKeysPressedBeforeItReads) {
    show(numbered_lines(100, false), 12, 5);
    // The PgDn is queued at time 0, ahead of the reader's first read; top_line staying 0 shows it
    // was dropped.
    backend.press_at(0, scan_pgdn, 0);
    backend.press(scan_esc, 0x1B);
    run_to_end([] { run_text_reader(text_document); });
    EXPECT_EQ(text_document.top_line, 0);
}

TEST_F(TextView, ReaderShowsTheLastIndexedLineOfAVeryLongText) {
    show(numbered_lines(7000, false), 12, 5);
    backend.press(scan_end, 0);
    run_until_keys_run_out([] { run_text_reader(text_document); });
    EXPECT_EQ(window_row(4), "line 5999   ");
}
}  // namespace
