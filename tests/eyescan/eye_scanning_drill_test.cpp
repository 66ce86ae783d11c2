// The drill on loaded texts: its screen, the box's path along lines, line
// changes and scrolling, the end, Esc, the pause and the width keys.

#include <gtest/gtest.h>

#include "scan_fixture.h"

namespace {

using Places = std::vector<std::string>;

// Rows and columns are 1-based, as on screen, and only characters are read, not attributes.
std::string frame_text(const Frame& f, int row, int column, int width) {
    std::string text;
    for (int c = column; c < column + width; ++c) text += static_cast<char>(f.cells[row - 1][c - 1].ch);
    return text;
}

const std::string seventeen = "abcdefghijklmnopq";

// The Esc at 5 ms ends the drill soon after Space. The test looks only at the frame recorded for
// the first key and at the last frame.
TEST_F(ScanDrillTest, ScreenInstructionsAndRateBeforeTheBoxStarts) {
    load_plain("abc\n");
    space();
    esc_at(5);
    run_drill(false);

    const Frame& instructions = backend.frames.at(backend.frame_of_key.at(0));
    EXPECT_EQ(frame_text(instructions, 1, 1, 17), " L o r i v a n e ");
    EXPECT_NE(frame_text(instructions, 4, 1, 80).find("          Eye Training          "), std::string::npos);
    EXPECT_EQ(frame_text(instructions, 8, 1, 80), std::string(80, '\xCD'));
    EXPECT_EQ(frame_text(instructions, 25, 1, 80),
              "   PLUS & MINUS keys - Change scroll speed.   ESC - Exits eye training drill.   ");
    // Column 4 is the 'P' of PLUS and column 9 is the '&', so the key names and the words between
    // them carry different attributes.
    EXPECT_EQ(instructions.cells[24][3].attr, 0x1F);
    EXPECT_EQ(instructions.cells[24][8].attr, 0x17);
    bool found = false;
    for (int row = 1; row <= 25; ++row)
        found = found || frame_text(instructions, row, 1, 80)
                                 .find(
                                     "Press SPACE when you're ready to start scanning "
                                     "text.") != std::string::npos;
    EXPECT_TRUE(found) << "the instructions box";

    // After the instructions: the text is in place, unseen, and the rate shows.
    const Frame& running = backend.frames.back();
    EXPECT_EQ(frame_text(running, 23, 1, 30), "\xCD Words Per Minute: 400 \xCD\xCD\xCD\xCD\xCD\xCD");
    EXPECT_EQ(frame_text(running, 9, 1, 4), "abc ");
    // Rows 9 to 22 are the 14-row text window, and every cell must carry attribute 0x11 before the
    // box starts.
    for (int row = 9; row <= 22; ++row)
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(running.cells[row - 1][c - 1].attr, 0x11) << c << "," << row;
    EXPECT_EQ(text_document.win_top, 9);
    EXPECT_EQ(text_document.win_height, 14);
}

// The step here is 30 ms, as the gap from 460 to 490 shows. The end at 980 ms is 750 + 200 + 30,
// the rest on the last line.
TEST_F(ScanDrillTest, LineChangesRestAStepAnd200MsBeforeAndAfterTheJump) {
    load_plain(seventeen + "\nab");
    space();
    run_drill();
    auto seen = box_sightings(backend.frames);
    ASSERT_EQ(seen.size(), 4u);
    // Row 0 finds no room: one step, 200 ms, the jump to the first line.
    EXPECT_EQ(seen[0].ms, 230u);
    EXPECT_EQ(seen[0].where, "9:1-15");
    EXPECT_EQ(seen[0].shows, "abcdefghijklmno");
    // 200 ms and one step later, the first step right; then one per step.
    EXPECT_EQ(seen[1].ms, 460u);
    EXPECT_EQ(seen[1].where, "9:2-16");
    EXPECT_EQ(seen[2].ms, 490u);
    EXPECT_EQ(seen[2].where, "9:3-17");
    EXPECT_EQ(seen[2].shows, "cdefghijklmnopq");
    // At the line's end: one step and 200 ms, then the next line.
    EXPECT_EQ(seen[3].ms, 750u);
    EXPECT_EQ(seen[3].where, "10:1-15");
    EXPECT_EQ(seen[3].shows, "ab" + std::string(13, ' '));
    // On the last line: 200 ms and a step, then the end box.
    EXPECT_EQ(backend.now_us, 980'000u);
    EXPECT_TRUE(end_box_shown());
    EXPECT_TRUE(rect_has_attr(1, 9, 80, 14, 0x11));
    EXPECT_EQ(row_text(9), std::string(80, ' ')) << "the window is cleared at the end";
}

// width is the box's width in columns, and each place is "row:first-last" on screen.
struct TravelCase {
    const char* name;
    bool magazine;
    std::string text;
    int width;
    Places places;
};
void PrintTo(const TravelCase& c, std::ostream* os) { *os << c.name; }

// The box's last column stops at screen column 80, so 100 x's under a 15-wide box give starts 1 to
// 66 (66 + 15 - 1 = 80). The centred magazine line of 41 columns gives 41 - 15 + 1 = 27 starts.
const TravelCase travel_cases[] = {
    {"LineNoLongerThanTheBoxGetsNoSteps", false, "abcdefghijklmno", 15, {"9:1-15"}},
    {"ShortLineUnderAWideBox", false, "abc", 15, {"9:1-15"}},
    {"BoxStepsUntilItsLastColumnIsTheLineEnd", false, "abcdefghijklmnopqrst", 15, steps(9, 15, 1, 6)},
    {"LongLineStopsAtColumn80", false, std::string(100, 'x'), 15, steps(9, 15, 1, 66)},
    {"Width80NeverSteps", false, std::string(100, 'x'), 80, {"9:1-80"}},
    {"Width1", false, "abcd", 1, steps(9, 1, 1, 4)},
    {"EmptyLinesEachGetARest", false, "ab\n\nab\n", 15, {"9:1-15", "10:1-15", "11:1-15"}},
    {"EachLineFromColumn1", false, seventeen + "\n" + seventeen, 15, joined({steps(9, 15, 1, 3), steps(10, 15, 1, 3)})},
    // (80 - 3) / 2 = 38 spaces, then "abc": 41 columns.
    {"MagazineCentredLine", true, "^Cabc\n", 15, steps(9, 15, 1, 27)},
};

class ScanTravel : public ScanDrillTest, public ::testing::WithParamInterface<TravelCase> {};

TEST_P(ScanTravel, BoxPath) {
    const TravelCase& c = GetParam();
    if (c.magazine)
        load_magazine(c.text);
    else
        load_plain(c.text);
    // The width is set after loading and before Space, so the whole run uses it.
    scan_box_width = static_cast<uint8_t>(c.width);
    space();
    run_drill();
    EXPECT_EQ(places(box_sightings(backend.frames)), c.places);
    EXPECT_TRUE(end_box_shown());
}

INSTANTIATE_TEST_SUITE_P(Lines, ScanTravel, ::testing::ValuesIn(travel_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Which line each sighting shows, and on which screen row.
struct ScrollCase {
    int lines;
    int last_line_on_row_15;  // while the text scrolls under the box
    int32_t top_line_at_end;
    uint8_t box_row_at_end;
};
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.lines << " lines"; }

// top_line_at_end is the line count minus the 14 window rows when the text scrolls, for example 30
// - 14 = 16.
const ScrollCase scroll_cases[] = {
    {3, 2, 0, 3},    // never reaches row 7
    {10, 9, 3, 7},   // scrolls from row 7 and ends there
    {17, 9, 3, 14},  // scrolls until the last 14 lines show, then down
    {30, 22, 16, 14},
};

class ScanScroll : public ScanDrillTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScanScroll, DownToRow7ThenTheTextScrollsUnderTheBox) {
    const ScrollCase& c = GetParam();
    load_plain(numbered_lines(c.lines));
    // At width 80 the box never steps, so each line gives exactly one sighting. A 1 ms step keeps
    // the timed run short.
    scan_box_width = 80;
    scan_step_ms = 1;
    space();
    run_drill();
    auto seen = box_sightings(backend.frames);
    ASSERT_EQ(seen.size(), static_cast<size_t>(c.lines));
    for (int i = 0; i < c.lines; ++i) {
        int row = i < 7 ? 9 + i : i <= c.last_line_on_row_15 ? 15 : 15 + i - c.last_line_on_row_15;
        EXPECT_EQ(seen[i].where, std::to_string(row) + ":1-80") << "line " << i;
        EXPECT_EQ(seen[i].shows.substr(0, 8), ("line " + std::to_string(i) + "   ").substr(0, 8)) << "line " << i;
    }
    EXPECT_EQ(text_document.top_line, c.top_line_at_end);
    EXPECT_EQ(text_document.box_row, c.box_row_at_end);
    EXPECT_TRUE(end_box_shown());
}

INSTANTIATE_TEST_SUITE_P(Texts, ScanScroll, ::testing::ValuesIn(scroll_cases),
                         [](const auto& info) { return "Lines" + std::to_string(info.param.lines); });

TEST_F(ScanDrillTest, TextOfMoreThan6000LinesEndsOnTheLastIndexedLine) {
    load_plain(numbered_lines(6003));
    ASSERT_EQ(text_document.indexed_lines, 6000u);
    scan_box_width = 80;
    scan_step_ms = 1;
    // With frames not recorded, the end box is looked for in backend.shown, the screen as it
    // stands.
    backend.record_frames = false;
    space();
    run_drill();
    EXPECT_EQ(text_document.top_line, 6000 - 14);
    EXPECT_EQ(text_document.box_row, 14);
    EXPECT_EQ(backend.keys_left(), 0u) << "the end box took its Space";
    bool end_box = false;
    for (int row = 1; row <= 25; ++row) {
        std::string line;
        for (int c = 1; c <= 80; ++c) line += static_cast<char>(backend.shown[row - 1][c - 1].ch);
        end_box = end_box || line.find("End of file has been reached.") != std::string::npos;
    }
    EXPECT_TRUE(end_box);
}

TEST_F(ScanDrillTest, EmptyTextEndsAtOnceWithTheEndBox) {
    for (bool esc_at_instructions : {false, true}) {
        SCOPED_TRACE(esc_at_instructions ? "Esc at the instructions" : "Space at the instructions");
        // The frames and the clock are reset because both rounds share one fixture.
        backend.frames.clear();
        backend.now_us = 0;
        load_plain("");
        if (esc_at_instructions)
            esc();  // starts the drill like Space
        else
            space();
        run_drill();
        EXPECT_TRUE(box_sightings(backend.frames).empty());
        EXPECT_TRUE(end_box_shown());
        // An empty text passes no time at all before the end box.
        EXPECT_EQ(backend.now_us, 0u);
    }
}

TEST_F(ScanDrillTest, MonochromeBoxAndHiddenText) {
    backend.monochrome = true;
    // screen_init is run again after monochrome is set.
    screen_init();
    load_plain(seventeen);
    space();
    run_drill();
    // In monochrome the box is found by attribute 0x70, and the window is hidden with 0x00.
    EXPECT_EQ(places(box_sightings(backend.frames, 0x70)), steps(9, 15, 1, 3));
    EXPECT_TRUE(rect_has_attr(1, 9, 80, 14, 0x00));
}

// Esc at any point ends the drill at once, without the end box.
struct EscCase {
    const char* name;
    uint64_t esc_ms;
    Places places;
};
void PrintTo(const EscCase& c, std::ostream* os) { *os << c.name; }

// Each time falls between the sightings of the two-line text (230, 460, 490 and 750 ms), so it
// names what was seen before the Esc.
const EscCase esc_cases[] = {
    {"InTheStepBeforeTheFirstLine", 10, {}},
    {"InTheRestBeforeTheJump", 100, {}},
    {"InTheRestAfterTheJump", 300, {"9:1-15"}},
    {"InAStepAlongTheLine", 470, {"9:1-15", "9:2-16"}},
    {"InTheRestAtTheLastLine", 800, {"9:1-15", "9:2-16", "9:3-17", "10:1-15"}},
};

class ScanEsc : public ScanDrillTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(ScanEsc, EndsTheDrillWithoutTheEndBox) {
    const EscCase& c = GetParam();
    load_plain(seventeen + "\nab");
    space();
    esc_at(c.esc_ms);
    run_drill(false);
    // The clock stops exactly at the Esc, with no wait after it.
    EXPECT_EQ(backend.now_us, c.esc_ms * 1000) << "no wait after Esc";
    EXPECT_EQ(places(box_sightings(backend.frames)), c.places);
    EXPECT_FALSE(end_box_shown());
    // The Esc is left in key_scan for the caller.
    EXPECT_EQ(key_scan, scan_esc);
    EXPECT_TRUE(rect_has_attr(1, 9, 80, 14, 0x11)) << "the box is gone";
}

INSTANTIATE_TEST_SUITE_P(Times, ScanEsc, ::testing::ValuesIn(esc_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanDrillTest, EscAtTheInstructionsStartsTheDrill) {
    load_plain(seventeen + "\nab");
    esc();
    esc_at(300);
    run_drill(false);
    // The first Esc at the instructions starts the drill, and the second, at 300 ms, ends it after
    // the first line's sighting.
    EXPECT_EQ(places(box_sightings(backend.frames)), Places{"9:1-15"});
}

// 'S' at 470 ms pauses the drill with 20 ms left of the step ending at 490. The Esc and 'x' during
// the pause are ignored, and lowercase 's' at 2000 ms resumes it, so the next move comes at 2020.
TEST_F(ScanDrillTest, PauseHoldsTheBoxUntilSAndIgnoresEsc) {
    load_plain(seventeen + "\nab");
    space();
    key_at(470, 'S');
    esc_at(480);
    key_at(490, 'x');
    key_at(2000, 's');
    run_drill();
    auto seen = box_sightings(backend.frames);
    EXPECT_EQ(places(seen), (Places{"9:1-15", "9:2-16", "9:3-17", "10:1-15"}));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[2].ms, 2020u) << "the rest of the step (20 ms) after the pause";
    EXPECT_TRUE(end_box_shown());
}

struct WidthCase {
    const char* name;
    std::string text;
    std::vector<std::pair<uint64_t, char>> keys;
    Places places;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

// ']' at 470 ms makes the box 16 wide from its next move, which starts at column 3. Forty x's then
// give last start 40 - 16 + 1 = 25, while width 14 gives 27 and width 13 gives 28.
const WidthCase width_cases[] = {
    {"WiderFromTheNextMove", std::string(40, 'x'), {{470, ']'}}, joined({{"9:1-15", "9:2-16"}, steps(9, 16, 3, 25)})},
    {"NarrowerFromTheNextMove",
     std::string(40, 'x'),
     {{470, '['}},
     joined({{"9:1-15", "9:2-16"}, steps(9, 14, 3, 27)})},
    // Two narrower steps at once: the cells of the wide box all go.
    {"TwiceNarrowerLeavesNoLitCell",
     std::string(40, 'x'),
     {{470, '['}, {471, '{'}},
     joined({{"9:1-15", "9:2-16"}, steps(9, 13, 3, 28)})},
    // The box on screen is not redrawn at once; the next line gets the new width.
    {"NarrowerAtTheLineChange", "abc\nabc", {{300, '['}}, {"9:1-15", "10:1-14"}},
};

class ScanWidth : public ScanDrillTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ScanWidth, NewWidthTakesEffectAtTheNextMove) {
    const WidthCase& c = GetParam();
    load_plain(c.text);
    space();
    for (auto [ms, key] : c.keys) key_at(ms, key);
    run_drill();
    EXPECT_EQ(places(box_sightings(backend.frames)), c.places);
}

INSTANTIATE_TEST_SUITE_P(Keys, ScanWidth, ::testing::ValuesIn(width_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two '+' presses take the step from 30 ms to 28 ms. The wait already running still ends at 490,
// and the next move comes at 490 + 28.
TEST_F(ScanDrillTest, FasterStepMovesTheBoxSoonerAndShowsTheNewRate) {
    load_plain(std::string(20, 'x'));
    space();
    key_at(470, '+');
    key_at(475, '+');
    run_drill();
    auto seen = box_sightings(backend.frames);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[2].ms, 490u) << "the running wait keeps its length";
    EXPECT_EQ(seen[3].ms, 490u + 28u) << "the next step is the new one";
    EXPECT_EQ(scan_step_ms, 28);
    // The rate row now shows 428 words per minute, up from 400.
    EXPECT_EQ(row_text(23, 21, 5), "428 \xCD");
}

}  // namespace
