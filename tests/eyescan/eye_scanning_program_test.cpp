// Items 4 and 5 of the main menu in the whole program: help pages, the
// repaint after the requester or the drill, and settings that last the run.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "program_fixture.h"
#include "screen/keys.h"
#include "support/key_codes.h"

namespace {

constexpr KeyCode esc = esc_key, enter = enter_key, space = space_key, tab = tab_key, p = letter_key('p'),
                  o = letter_key('o'), c = letter_key('c'), n = letter_key('n'), y = letter_key('y');

class ScanProgramTest : public ProgramTest {
protected:
    void press(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) backend.press(k.scan, k.ch);
    }
    void press_at_ms(uint64_t ms, KeyCode k) { backend.press_at(ms * 1000, k.scan, k.ch); }
    void ship_sample(const char* name) {
        std::filesystem::copy_file(std::filesystem::path(LORIVANE_SOURCE_DATA_DIR) / "samples" / name,
                                   std::filesystem::path(dir.path()) / name);
    }
};

// Help page boxes: item 4 78 x 8, item 5 76 x 8, both at column 1, row 9.
struct HelpCase {
    const char* name;
    KeyCode hotkey;
    int right_column;
    const char* first_line;
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

const HelpCase help_cases[] = {
    {"PlainText", p, 78, "Eye scanning - You may load a plain text file and view it through a"},
    {"OdvText", o, 76, "Eye scanning - You may load a Ondavia text file and view it"},
};

class ScanHelpPage : public ScanProgramTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(ScanHelpPage, ComesFirstAndEscThereStartsNothing) {
    const HelpCase& c = GetParam();
    press({c.hotkey, enter, esc, esc, y});
    run_program_to_end({"NT"});
    const Frame& help = shown_at_key(2);
    EXPECT_EQ(help.cells[8][0].ch, 0xDA);
    EXPECT_EQ(help.cells[15][c.right_column - 1].ch, 0xD9);
    EXPECT_EQ(frame_row_text(help, 10, 3, static_cast<int>(std::strlen(c.first_line))), c.first_line);
    for (const Frame& f : backend.frames) ASSERT_FALSE(frame_shows(f, "Choose")) << "no requester";
}

INSTANTIATE_TEST_SUITE_P(Items, ScanHelpPage, ::testing::ValuesIn(help_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanProgramTest, EscInTheRequesterRepaintsTheMenuWithoutTheWarning) {
    ship_sample("SAMPLE.ASC");
    press({p, enter, space, esc, esc, y});
    run_program_to_end({"NT"});
    EXPECT_TRUE(frame_shows(shown_at_key(3), "SAMPLE.ASC"));
    EXPECT_TRUE(frame_shows(shown_at_key(3), "100% ASCII"));
    const Frame& menu = shown_at_key(4);
    EXPECT_TRUE(frame_shows(menu, "Main Menu"));
    EXPECT_FALSE(frame_shows(menu, "100% ASCII"));
    EXPECT_EQ(menu.cells[22][10].ch, 0xB1) << "background again under the warning";
}

// The shipped sample runs through the drill; the rate set in one drill is
// where the next one starts, and the menu is painted again after each.
TEST_F(ScanProgramTest, SpeedLastsFromOneDrillToTheNext) {
    ship_sample("SAMPLE.ASC");
    press({p, enter, space, tab, enter, space});  // menu, help, requester, instructions
    press_at_ms(5000, {0x0D, '+'});
    press_at_ms(6000, esc);
    press({enter, space, n, space});  // item 4 again: "N" keeps the text
    press_at_ms(20000, esc);
    press({esc, y});
    run_program_to_end({"NT"});

    ASSERT_EQ(backend.frame_of_key.size(), 15u);
    EXPECT_TRUE(frame_shows(shown_at_key(6), "Words Per Minute: 400 "));
    const Frame& menu = shown_at_key(8);
    EXPECT_TRUE(frame_shows(menu, "Main Menu"));
    EXPECT_FALSE(frame_shows(menu, "Eye Training"));
    EXPECT_TRUE(frame_shows(shown_at_key(10), "A file has already been loaded."));
    EXPECT_TRUE(frame_shows(shown_at_key(12), "Words Per Minute: 413 "));
    EXPECT_TRUE(frame_shows(shown_at_key(13), "Main Menu"));
}

// The scanning text replaced the comprehension texts, so item 0 asks no
// already-loaded question and opens its requester at once.
TEST_F(ScanProgramTest, AfterAScanningTextTheComprehensionTestStartsWithItsRequester) {
    ship_sample("SAMPLE.ASC");
    press({p, enter, space, tab, enter, space});
    press_at_ms(3000, esc);
    press({c, enter, space, esc, esc, y});
    run_program_to_end({"NT"});
    ASSERT_EQ(backend.frame_of_key.size(), 13u);
    const Frame& after_help = shown_at_key(10);
    EXPECT_FALSE(frame_shows(after_help, "A file has already been loaded."));
    EXPECT_TRUE(frame_shows(after_help, "*.CMP"));
}

TEST_F(ScanProgramTest, ShippedMagazineSampleRunsToItsEnd) {
    ship_sample("SAMPLE.TXT");
    press({o, enter, space, tab, enter, space, space, esc, y});
    backend.record_frames = false;
    run_program_to_end({"NT"});
    EXPECT_EQ(backend.keys_left(), 0u) << "the end box took its Space";
    EXPECT_GT(backend.now_us, 49u * 400'000u) << "every line had its two rests";
}

}  // namespace
