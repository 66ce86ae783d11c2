// The comprehension test reached from the main menu of the whole program.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "comprehension/question_file.h"
#include "comprehension_fixture.h"
#include "program_fixture.h"

namespace {

// Helpers that queue the menu, help page and requester keys in the order the program reads them.
class ComprehensionProgram : public ProgramTest {
protected:
    void key(uint8_t scan, uint8_t ch) { backend.press(scan, ch); }
    void enter() { key(scan_enter, '\r'); }
    void esc() { key(scan_esc, 0x1B); }
    void quit() {
        esc();
        backend.type("y");
    }
    // Menu item 0 (highlighted at start), its help page, and in the
    // requester the first file of the list.
    void choose_first_article() {
        // Enter picks item 0, space closes its help page, Tab moves to the file list, and Enter
        // takes the first file.
        enter();
        backend.type(" ");
        key(scan_tab, '\t');
        enter();
    }
    void copy_sample(const char* name) {
        std::filesystem::copy_file(std::filesystem::path(LORIVANE_SOURCE_DATA_DIR) / "samples" / name,
                                   std::filesystem::path(dir.path()) / name);
    }
};

TEST_F(ComprehensionProgram, ASampleArticleReadAndAnsweredFromTheMainMenu) {
    copy_sample("BEES.CMP");
    copy_sample("BEES.CMQ");
    std::string right_letters;
    {
        std::ifstream file(dir.path() + "/BEES.CMQ", std::ios::binary);
        TextBlock text = text_block(std::string(std::istreambuf_iterator<char>(file), {}));
        for (const char* p = text.get();;) {
            QuestionBlock block = read_question_block(p);
            right_letters += static_cast<char>(block.right_letter);
            if (block.last) break;
            p = block.next;
        }
    }
    ASSERT_EQ(right_letters.size(), 10u);

    choose_first_article();
    backend.type(" ");                                   // instructions: the clock starts
    // us_at_tick gives the first microsecond of a tick, rounding up. 1820 ticks gives 1820 *
    // 10,000,000 / 182 = 100,000,000 us, which is 100 s.
    backend.press_at(us_at_tick(1820), scan_esc, 0x1B);  // 100 s of reading
    backend.type(" ");                                   // time box
    std::string answers = right_letters.substr(0, 7);    // seven of ten right: 70 %
    // Each of the last three answers is a letter that differs from the right one, so exactly 7 of
    // the 10 are right.
    for (char right : right_letters.substr(7)) answers += right == 'A' ? 'b' : 'a';
    backend.type(answers);
    backend.type(" ");  // evaluation
    quit();
    run_program_to_end({"NT"});

    // Keys are: Enter (0), help space (1), Tab (2), Enter (3), instructions (4), reading Esc (5),
    // time box (6), answers (7 to 16), evaluation (17) and the menu (18).
    const Frame& help = shown_at_key(1);
    EXPECT_EQ(help.cells[8][4].ch, 0xDA) << "the help page, 71 x 8 at column 5, row 9";
    EXPECT_EQ(frame_row_text(help, 10, 7, 13), "Comprehension");
    EXPECT_TRUE(frame_shows(shown_at_key(2), " Choose text file to load. "));
    EXPECT_TRUE(frame_shows(shown_at_key(2), "BEES.CMP"));
    EXPECT_TRUE(frame_shows(shown_at_key(5), "HOW BEES FIND FLOWERS"));
    const Frame& time_box = shown_at_key(6);
    EXPECT_TRUE(frame_shows(time_box, "Time required to read article:    1 : 40"));
    // The article: 709 words in some 4300 bytes, read in 100 seconds.
    const int column = column_of(time_box, 12, "Words per minute:  ");
    ASSERT_GT(column, 0);
    // The speed is read from the five columns after the 19-character label.
    const int speed = std::stoi(frame_row_text(time_box, 12, column + 19, 5));
    std::ifstream article(dir.path() + "/BEES.CMP", std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(article), {});
    std::erase(bytes, '\r');
    // Bytes without carriage returns, divided by 5, count the words; scaling from 100 s to a
    // minute gives the speed. For example, 4300 bytes give 4300 * 60 / 500 = 516.
    EXPECT_EQ(speed, static_cast<int>(bytes.size() * 60 / (5 * 100)));
    EXPECT_GT(speed, 400);
    EXPECT_EQ(frame_row_text(shown_at_key(7), 25, 32, 17), "Question 01 of 10");
    const Frame& evaluation = shown_at_key(17);
    EXPECT_TRUE(frame_shows(evaluation, "Out of 10 questions, you answered 07 correctly."));
    EXPECT_TRUE(frame_shows(evaluation, "Your reading speed of " + std::to_string(speed) + " is VALID!"));
    const Frame& menu_again = shown_at_key(18);
    EXPECT_TRUE(frame_shows(menu_again, "Main Menu"));
    // The last question's prompt would still show if the menu had not been repainted over it.
    EXPECT_FALSE(frame_shows(menu_again, "Press A, B, C, or D.")) << "the menu screen is painted again";
}

// Keys are: Enter (0), Esc at the help page (1), Enter (2), space (3), Esc in the requester (4)
// and the quit keys. Key 2's wait shows the menu with nothing loaded, and key 4's wait shows the
// requester.
TEST_F(ComprehensionProgram, EscAtTheHelpPageLoadsNothingAndTheNextChoiceOpensTheRequester) {
    dir.write("ARTICLE.CMP", "An article.\n");
    dir.write("ARTICLE.CMQ", questions(1));
    enter();
    esc();  // at the help page
    enter();
    backend.type(" ");
    esc();  // in the requester
    quit();
    run_program_to_end({"NT"});
    EXPECT_FALSE(frame_shows(shown_at_key(2), "already been loaded"));
    EXPECT_TRUE(frame_shows(shown_at_key(4), " Choose text file to load. "));
    EXPECT_FALSE(frame_shows(shown_at_key(5), "Choose text file")) << "the requester put the menu back";
}

// The second choice of the item asks at key 9 whether to load a different file. Key 10's wait
// shows the instructions and key 11's shows the held article.
TEST_F(ComprehensionProgram, TheTextsStayHeldForTheNextChoiceOfTheItem) {
    dir.write("ARTICLE.CMP", "An article.\n");
    dir.write("ARTICLE.CMQ", questions(1));
    choose_first_article();
    backend.type(" ");
    esc();  // ends the reading
    esc();  // at the time box: no questions
    enter();
    backend.type(" ");
    backend.type("n");  // keep the texts: the test starts at once
    backend.type(" ");
    esc();
    esc();
    quit();
    run_program_to_end({"NT"});
    EXPECT_TRUE(frame_shows(shown_at_key(9), "A file has already been loaded."));
    EXPECT_TRUE(frame_shows(shown_at_key(10), "While reading article"));
    EXPECT_TRUE(frame_shows(shown_at_key(11), "An article."));
}

}  // namespace
