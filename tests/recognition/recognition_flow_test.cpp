// The whole program with the recognition drill: start-up without a word
// list, and the drill reached from the main menu.

#include <gtest/gtest.h>

#include "app/program.h"
#include "drill_fixture.h"
#include "platform/files/data_files.h"

namespace {

// Runs the whole program in separate working and data directories; SetUp resets the word list, so
// only a WORDS.RCG file written by a test can supply one.
class RecognitionFlow : public DrillTest {
protected:
    IsolatedDirectories places;
    const TempDir& cwd_dir = places.cwd_dir;
    const TempDir& data_dir = places.data_dir;
    ProgramResult result;

    void SetUp() override {
        DrillTest::SetUp();
        reset_word_list();
    }
    void run(const std::vector<std::string>& words) {
        // run_to_end drives the program on the queued keys with the given arguments and keeps its
        // result.
        run_to_end([&] { result = run_program(words); });
    }
    bool any_frame_shows(const std::string& text) const {
        for (const Frame& frame : player.frames)
            if (shows(frame.cells, text)) return true;
        return false;
    }
};

// With no WORDS.RCG in either directory, the program fails before the menu. The error names the
// file and the data directory, no key is read, and the exit steps still restore the screen and the
// cursor.
TEST_F(RecognitionFlow, WithoutAWordListTheProgramEndsBeforeTheMenuAndSaysWhy) {
    run({"NT"});
    EXPECT_NE(result.exit_status, 0);
    EXPECT_NE(result.error.find("WORDS.RCG"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(data_dir.path()), std::string::npos) << result.error;
    EXPECT_FALSE(any_frame_shows("Main Menu"));
    EXPECT_TRUE(player.at_key.empty()) << "no key was asked for";
    EXPECT_TRUE(rect_has_attr(1, 1, 80, 25, 0x0F)) << "the exit steps ran";
    EXPECT_EQ(player.shown_cursor.shape, CursorShape::underline);
}

// Down and Enter choose the first menu item. At_key entry 2 is the help page, entry 3 the level
// question, and entry 4 the repainted menu after Esc.
TEST_F(RecognitionFlow, MenuItemOneShowsTheHelpPageThenRunsTheDrill) {
    data_dir.write("WORDS.RCG", fixture_word_list);
    down();
    enter();  // help page
    space();  // the drill: level question
    esc();    // back to the main menu
    esc();    // quit question
    player.type("y");
    run({"NT"});

    EXPECT_EQ(result.exit_status, 0);
    ASSERT_EQ(player.at_key.size(), 6u);
    const auto& help = shown_at_key(2);
    EXPECT_EQ(help[7][0].ch, 0xDA) << "help box at column 1, row 8";
    EXPECT_EQ(shown_row(help, 9, 3, 18), "Phrase recognition");
    // The page names what the levels offer: phrases of up to five words,
    // then letter patterns.
    EXPECT_TRUE(shows(help, "correctly, phrases of up to five words and then letter patterns will be"));
    EXPECT_TRUE(shows(help, "perceive words, phrases and letter patterns."));
    // The page must not carry the wording this line rules out.
    EXPECT_FALSE(shows(help, "four-word phrases will then be"));
    EXPECT_TRUE(shows(shown_at_key(3), "On which level would you like to start?"));
    EXPECT_TRUE(shows(shown_at_key(3), "Recognition Test"));
    EXPECT_TRUE(shows(shown_at_key(4), "Main Menu")) << "the menu screen is painted again";
    EXPECT_FALSE(shows(shown_at_key(4), "Recognition Test"));
}

// A list in the working directory is found too; Esc at the help page returns to the menu without
// starting the drill.
TEST_F(RecognitionFlow, EscAtTheHelpPageDoesNotStartTheDrill) {
    cwd_dir.write("WORDS.RCG", fixture_word_list);
    down();
    enter();
    esc();
    esc();
    player.type("y");
    run({"NT"});
    EXPECT_FALSE(any_frame_shows("Recognition Test"));
}

}  // namespace
