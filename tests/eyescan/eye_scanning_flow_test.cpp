// Main menu items 4 and 5 up to the drill: the requester with its mask and
// warning, which texts are freed and held, the already-loaded question and
// the out-of-memory box.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/shell.h"
#include "eyescan/eye_scanning_flow.h"
#include "scan_fixture.h"
#include "support/key_codes.h"
#include "text/text_memory.h"

namespace {

// Allocates strlen + 1 bytes so the terminator is copied too (e.g. "article" takes 8 bytes), and
// hands the block back as a TextBlock owning it.
TextBlock block_of(const char* text) {
    auto block = std::make_unique<char[]>(std::strlen(text) + 1);
    std::strcpy(block.get(), text);
    return block;
}

// Makes the temporary directory the current directory, so the requester lists the files each test
// writes there, and resets the shell state both before and after each test.
class ScanFlowTest : public ScanDrillTest {
protected:
    // Reset in TearDown before the base fixture's teardown runs, so the directory change ends
    // first.
    std::unique_ptr<CurrentDirectory> cwd;

    void SetUp() override {
        ScanDrillTest::SetUp();
        cwd = std::make_unique<CurrentDirectory>(dir.path());
        reset_shell_state();
        // Cleared so each test can check that the flow itself asked for a repaint.
        redraw_flag = false;
    }
    void TearDown() override {
        // Drops any allocation-failure hook so it cannot reach later tests.
        text_allocation_fails = nullptr;
        reset_shell_state();
        cwd.reset();
        ScanDrillTest::TearDown();
    }
    // Gives the comprehension question and article texts something held, so a test can see whether
    // the flow frees or keeps them.
    void hold_comprehension_texts() {
        question_text = block_of("questions");
        article_text = block_of("article");
    }
    // In the requester: from the directory list (which holds "..") to the
    // file list, and Enter on its first file.
    void choose_first_file() {
        backend.press(scan_tab, 0x09);
        backend.press(scan_enter, 0x0D);
    }
    void letter(char c) { backend.type(std::string(1, c)); }
    // Frame that was presented when key n (counted from 0) was read; at() fails the test if fewer
    // keys were read.
    const Frame& shown_at_key(size_t n) const { return backend.frames.at(backend.frame_of_key.at(n)); }
    // frame_of_key gets one entry per key read.
    size_t keys_read() const { return backend.frame_of_key.size(); }
};

// Runs one flow; the script must be complete.
void run_flow(void (*flow)()) {
    // When the scripted keys run out, the backend throws ScriptEnded; catching it turns an
    // incomplete script into a test failure instead of an escaped exception.
    try {
        flow();
    } catch (const ScriptEnded& e) {
        ADD_FAILURE() << "the script ran out: " << e.what();
    }
}

// Keys in order: Tab and Enter choose the file (key 0 reads the requester), then one Space each
// for the instructions (key 2) and the end box (key 3).
TEST_F(ScanFlowTest, PlainFileChosenFreesTheComprehensionTextsAndRunsTheDrill) {
    dir.write("ONE.ASC", "abc\tde\n");
    dir.write("TWO.TXT", "not offered\n");
    hold_comprehension_texts();
    choose_first_file();
    space();  // instructions
    space();  // end box
    run_flow(run_plain_scan_flow);

    const Frame& requester = shown_at_key(0);
    EXPECT_TRUE(frame_shows(requester, " Choose text file to load. "));
    EXPECT_TRUE(frame_shows(requester, "*.ASC"));
    EXPECT_FALSE(frame_shows(requester, "TWO.TXT"));
    // The ASCII warning below the requester: a 74 x 3 box at column 4, row 22.
    EXPECT_EQ(requester.cells[21][3].ch, 0xDA);
    EXPECT_EQ(requester.cells[23][76].ch, 0xD9);
    EXPECT_EQ(frame_row_text(requester, 23, 6, 70),
              "Selecting a file that is not 100% ASCII could display strange results.");
    // Row 23, column 6, where the warning text starts.
    EXPECT_EQ(requester.cells[22][5].attr, 0x71);

    EXPECT_TRUE(frame_shows(shown_at_key(2), "Eye Training"));
    EXPECT_TRUE(frame_shows(shown_at_key(3), "End of file has been reached."));
    // Choosing a file frees both comprehension texts.
    EXPECT_FALSE(question_text);
    EXPECT_FALSE(article_text);
    ASSERT_TRUE(scan_text);
    EXPECT_STREQ(scan_text.get(), "abc        de\n") << "plain format: the tab is 8 spaces";
    // The document points at the loaded buffer itself.
    EXPECT_EQ(text_document.text, scan_text.get());
    EXPECT_EQ(std::string(full_name), std::string(path_buf) + "ONE.ASC");
    // So path_buf holds the directory path with a trailing separator.
    EXPECT_EQ(std::string(full_name), dir.path() + "/ONE.ASC");
    EXPECT_STREQ(mask_buf, "*.ASC");
    EXPECT_TRUE(redraw_flag);
    EXPECT_EQ(backend.keys_left(), 0u);
}

TEST_F(ScanFlowTest, OdvFileIsOfferedWithItsMaskAndLoadedInMagazineFormat) {
    dir.write("ONE.ASC", "not offered\n");
    dir.write("TWO.TXT", "^Cabc\n");
    choose_first_file();
    space();
    space();
    run_flow(run_odv_scan_flow);

    const Frame& requester = shown_at_key(0);
    EXPECT_TRUE(frame_shows(requester, " Choose ODV file to load. "));
    EXPECT_TRUE(frame_shows(requester, "*.TXT"));
    EXPECT_FALSE(frame_shows(requester, "ONE.ASC"));
    EXPECT_FALSE(frame_shows(requester, "100% ASCII")) << "no warning for magazine files";
    ASSERT_TRUE(scan_text);
    // The "^C" line comes back as 38 spaces followed by the rest of the line.
    EXPECT_EQ(std::string(scan_text.get()), std::string(38, ' ') + "abc\n");
    EXPECT_STREQ(mask_buf, "*.TXT");
    EXPECT_TRUE(redraw_flag);
}

TEST_F(ScanFlowTest, EscInTheRequesterKeepsWhatIsHeldAndAsksForARepaint) {
    dir.write("ONE.ASC", "abc\n");
    hold_comprehension_texts();
    const char* question = question_text.get();
    backend.press(scan_esc, 0x1B);
    run_flow(run_plain_scan_flow);
    // Same pointer: the question text was neither freed nor reallocated.
    EXPECT_EQ(question_text.get(), question);
    EXPECT_TRUE(article_text);
    EXPECT_FALSE(scan_text);
    EXPECT_TRUE(redraw_flag) << "the repaint removes the ASCII warning";
    // Only the Esc was read; the flow returned straight from the requester.
    EXPECT_EQ(keys_read(), 1u);
}

TEST_F(ScanFlowTest, TextThatCannotBeLoadedShowsOutOfMemory) {
    dir.write("ONE.ASC", "abc\n");
    hold_comprehension_texts();
    // Every allocation request fails, which happens after the comprehension texts have already
    // been freed.
    text_allocation_fails = [](uint64_t) { return true; };
    choose_first_file();
    space();  // out-of-memory box
    run_flow(run_plain_scan_flow);

    const Frame& box = shown_at_key(2);
    // [9][16] is row 10, column 17; [15][63] is row 16, column 64 (17 + 48 - 1, 10 + 7 - 1).
    EXPECT_EQ(box.cells[9][16].ch, 0xDA) << "48 x 7 at column 17, row 10";
    EXPECT_EQ(box.cells[15][63].ch, 0xD9);
    EXPECT_TRUE(frame_shows(box, "** OUT OF MEMORY **"));
    EXPECT_FALSE(scan_text);
    EXPECT_FALSE(question_text) << "the comprehension texts went before the load";
    EXPECT_FALSE(article_text);
    EXPECT_TRUE(redraw_flag);
    for (const Frame& f : backend.frames) ASSERT_FALSE(frame_shows(f, "Eye Training"));
}

// The file chosen is gone by the time it loads, as when another program
// removes it after the requester listed it.
std::string file_to_remove;

TEST_F(ScanFlowTest, AFileThatCannotBeReadSaysWhyInsteadOfOutOfMemory) {
    file_to_remove = dir.write("ONE.ASC", "abc\n");
    // The allocation succeeds, but the file is deleted first, so the read that follows fails; the
    // lambda has no capture and reaches the path through the global.
    text_allocation_fails = [](uint64_t) {
        std::remove(file_to_remove.c_str());
        return false;
    };
    choose_first_file();
    space();  // the box
    run_flow(run_plain_scan_flow);

    const Frame& box = shown_at_key(2);
    EXPECT_EQ(box.cells[9][16].ch, 0xDA) << "where the out-of-memory box stands";
    EXPECT_EQ(box.cells[15][63].ch, 0xD9);
    // 44 cells from column 19: the 22-character title gets 11 spaces on each side.
    EXPECT_EQ(frame_row_text(box, 11, 19, 44), std::string(11, ' ') + "** CANNOT READ FILE **" + std::string(11, ' '));
    EXPECT_EQ(box.cells[10][29].attr, 0xF4);
    // The 25-character reason leaves 19 spare cells, split 10 on the left and 9 on the right.
    EXPECT_EQ(frame_row_text(box, 13, 19, 44),
              std::string(10, ' ') + "No such file or directory" + std::string(9, ' '));
    EXPECT_EQ(box.cells[12][28].attr, 0x71);
    EXPECT_TRUE(frame_shows(box, "Press SPACE to continue."));
    for (const Frame& f : backend.frames) ASSERT_FALSE(frame_shows(f, "OUT OF MEMORY"));
    EXPECT_FALSE(scan_text);
    EXPECT_TRUE(redraw_flag);
}

// With a text held, the already-loaded question comes first.
struct HeldCase {
    const char* name;
    // Keys after the first run: the answer to the question, then whatever the requester and the
    // drill read.
    std::vector<KeyCode> keys;  // from the question on
    // Expected outcomes, each checked against what the recorded frames and the flag show.
    bool requester_opens;
    bool drill_runs;
    bool redraw;
};

// Lets gtest print the case name instead of the raw bytes.
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

// One lower-case and one upper-case letter, so answers are tried in both cases.
constexpr KeyCode n_key = letter_key('n'), y_key = letter_key('Y');

const HeldCase held_cases[] = {
    {"NoRunsTheDrillAgainOnTheSameText", {n_key, space_key, space_key}, false, true, true},
    {"EscAtTheQuestionGoesBackToTheMenu", {esc_key}, false, false, false},
    {"YesThenEscInTheRequesterKeepsTheText", {y_key, esc_key}, true, false, true},
    {"OtherKeysAreNoAnswer", {{0x2D, 'x'}, space_key, n_key, space_key, space_key}, false, true, true},
};

class ScanFlowHeld : public ScanFlowTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(ScanFlowHeld, AlreadyLoadedQuestion) {
    const HeldCase& c = GetParam();
    dir.write("ONE.ASC", "first\n");
    choose_first_file();
    space();
    space();
    run_flow(run_plain_scan_flow);
    ASSERT_TRUE(scan_text);
    const char* held = scan_text.get();
    // Rewriting the file means a reload would give a different buffer, which the pointer checks
    // below would catch.
    dir.write("ONE.ASC", "changed on disk\n");

    redraw_flag = false;
    // From here on, key 0 is the already-loaded question.
    start_over();
    for (KeyCode k : c.keys) backend.press(k.scan, k.ch);
    run_flow(run_plain_scan_flow);

    const Frame& question = shown_at_key(0);
    // [9][18] is row 10, column 19; [14][61] is row 15, column 62, the far corner of 44 x 6.
    EXPECT_EQ(question.cells[9][18].ch, 0xDA) << "44 x 6 at column 19, row 10";
    EXPECT_EQ(question.cells[14][61].ch, 0xD9);
    EXPECT_TRUE(frame_shows(question, "A file has already been loaded."));
    bool requester = false, drill = false;
    for (const Frame& f : backend.frames) {
        requester = requester || frame_shows(f, " Choose text file to load. ");
        drill = drill || frame_shows(f, "when you're ready to start scanning text.");
    }
    EXPECT_EQ(requester, c.requester_opens);
    EXPECT_EQ(drill, c.drill_runs);
    EXPECT_EQ(redraw_flag, c.redraw);
    EXPECT_EQ(scan_text.get(), held) << "the text held stays";
    EXPECT_EQ(text_document.text, held);
    EXPECT_EQ(backend.keys_left(), 0u);
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Answers, ScanFlowHeld, ::testing::ValuesIn(held_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The script carries on from the first run without start_over, so Y answers the question and the
// requester chooses the rewritten file.
TEST_F(ScanFlowTest, YesLoadsTheNewChoiceInPlaceOfTheOldText) {
    dir.write("ONE.ASC", "first\n");
    choose_first_file();
    space();
    space();
    run_flow(run_plain_scan_flow);
    dir.write("ONE.ASC", "second\n");
    backend.press(y_key.scan, y_key.ch);
    choose_first_file();
    space();
    space();
    run_flow(run_plain_scan_flow);
    ASSERT_TRUE(scan_text);
    EXPECT_STREQ(scan_text.get(), "second\n");
    EXPECT_EQ(text_document.text, scan_text.get());
}

}  // namespace
