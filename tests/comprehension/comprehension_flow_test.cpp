// Main menu item 0 on the shell's state: choosing an article in the
// requester, loading its question file and the article, the boxes when that
// fails, and the question when texts are already held.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/shell.h"
#include "comprehension/comprehension.h"
#include "comprehension_fixture.h"
#include "text/text_loading.h"
#include "text/text_memory.h"

namespace {

// The question's right answer is B, and its display lines follow the key line.
const std::string article_bytes = "The article.\nIt has two lines.\n";
const std::string question_bytes = question('B', {"What has two lines?", "A. A poem", "B. The article"});

// SetUp resets the shell state, the redraw flag and the allocation hook, then enters dir. TearDown
// leaves dir before resetting, so every test starts from the same state.
class ComprehensionFlow : public ComprehensionTest {
protected:
    TempDir dir;        // the current directory, where the requester starts
    TempDir elsewhere;  // where earlier texts came from
    // Kept in a pointer so that it is made after the base set-up and destroyed first in TearDown.
    std::unique_ptr<CurrentDirectory> cwd;

    void SetUp() override {
        ComprehensionTest::SetUp();
        reset_shell_state();
        redraw_flag = false;
        // Tests install a hook here; clearing it keeps one test's failures from reaching the next.
        text_allocation_fails = nullptr;
        cwd = std::make_unique<CurrentDirectory>(dir.path());
    }
    void TearDown() override {
        cwd.reset();
        text_allocation_fails = nullptr;
        reset_shell_state();
        ComprehensionTest::TearDown();
    }

    // In the requester: from the directory list to the file list, and Enter
    // on its first (here: only) file.
    void choose_first_file() {
        // Tab moves from the directory list to the file list.
        backend.press(scan_tab, '\t');
        backend.press(scan_enter, '\r');
    }
    // Through the test without questions: instructions, reading, time box.
    void read_and_leave() {
        // Space leaves the instructions, the first Esc ends the reading, and the second leaves the
        // time box without answering questions.
        space();
        esc();
        esc();
    }
    void run_flow() {
        run_to_end([] { run_comprehension_flow(); });
    }
    // Texts held as after an earlier run of the test; the article current.
    void hold_earlier_texts() {
        question_text = text_block(questions(1));
        // The article comes from another directory, so the requester in dir does not list it.
        article_text = load_plain_text(elsewhere.write("EARLIER.CMP", "Read before.\n").c_str());
        ASSERT_TRUE(article_text);
    }
    // "(none)" makes a missing text readable in failure messages and unequal to any real text.
    static std::string text_of(const TextBlock& block) { return block ? block.get() : "(none)"; }
};

struct NameCase {
    const char* name;
    const char* article;
    const char* questions;
};

// The question file's name is the article's name with its last letter changed from P to Q, in the
// same case, e.g. "Story.cMp" becomes "Story.cMq".
class ChosenArticle : public ComprehensionFlow, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ChosenArticle, LoadsItsQuestionFileThenItselfAndRunsTheTest) {
    dir.write(GetParam().article, article_bytes);
    dir.write(GetParam().questions, question_bytes);
    choose_first_file();
    read_and_leave();
    run_flow();
    EXPECT_EQ(text_of(question_text), question_bytes);
    EXPECT_EQ(text_of(article_text), article_bytes);
    // The shared document points at the article, not at the questions, because the article is
    // loaded after them.
    EXPECT_EQ(text_document.text, article_text.get()) << "the article was loaded last";
    // full_name holds the chosen file's path, built from the requester's directory.
    EXPECT_EQ(std::string(full_name), dir.path() + "/" + GetParam().article);
    EXPECT_TRUE(any_frame_shows("It has two lines."));
    EXPECT_TRUE(redraw_flag);
    // No key is left over, so every queued step was used.
    EXPECT_EQ(backend.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Names, ChosenArticle,
                         ::testing::Values(NameCase{"UpperCase", "ARTICLE.CMP", "ARTICLE.CMQ"},
                                           NameCase{"LowerCase", "article.cmp", "article.cmq"},
                                           NameCase{"TheLastLetterKeepsItsCase", "Story.cMp", "Story.cMq"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComprehensionFlow, OpensTheRequesterForArticles) {
    // A mask left from an earlier use is replaced, so the .TXT file must not appear in the list.
    std::strcpy(mask_buf, "*.TXT");
    dir.write("ARTICLE.CMP", article_bytes);
    dir.write("NOTES.TXT", "not an article");
    run_until_keys_run_out([] { run_comprehension_flow(); });
    EXPECT_EQ(std::string(mask_buf), "*.CMP");
    // The requester's window at its default place, column 21, row 4.
    EXPECT_EQ(char_at(21, 4), 0xC9);
    EXPECT_EQ(row_text(4, 27, 27), " Choose text file to load. ");
    EXPECT_EQ(row_text(7, 29, 5), "*.CMP");
    EXPECT_EQ(attr_at(22, 5), 0x30);
    EXPECT_FALSE(any_frame_shows("NOTES.TXT"));
}

TEST_F(ComprehensionFlow, EscInTheRequesterFreesAndLoadsNothing) {
    hold_earlier_texts();
    scan_text = text_block("held scanning text");
    // "y" answers the already-loaded question; the Esc then leaves the requester, and everything
    // held stays.
    backend.type("y");
    esc();
    run_flow();
    EXPECT_EQ(text_of(question_text), questions(1));
    EXPECT_EQ(text_of(article_text), "Read before.\n");
    EXPECT_EQ(text_of(scan_text), "held scanning text");
    EXPECT_FALSE(redraw_flag);
    EXPECT_FALSE(any_frame_shows("Comprehension Test"));
}

TEST_F(ComprehensionFlow, ChoosingAnArticleFreesTheScanningText) {
    scan_text = text_block("held scanning text");
    dir.write("ARTICLE.CMP", article_bytes);
    dir.write("ARTICLE.CMQ", question_bytes);
    choose_first_file();
    read_and_leave();
    run_flow();
    EXPECT_FALSE(scan_text);
    EXPECT_TRUE(article_text);
}

TEST_F(ComprehensionFlow, WithoutAQuestionFileTheLoadErrorBoxShowsAndNothingIsHeld) {
    // Space and Esc must both close the load error box with the same outcome; each pass holds the
    // texts again before it starts.
    for (bool with_esc : {false, true}) {
        SCOPED_TRACE(with_esc ? "Esc" : "Space");
        hold_earlier_texts();
        scan_text = text_block("held scanning text");
        dir.write("ARTICLE.CMP", article_bytes);
        // This name differs from the expected "ARTICLE.CMQ" on a case-sensitive file system, so no
        // question file is found.
        dir.write("ARTICLE.CMq", question_bytes);  // another name on this file system
        backend.type("Y");
        choose_first_file();
        if (with_esc)
            esc();
        else
            space();
        run_flow();
        // Keys are Y (0), Tab (1) and Enter (2); the wait for key 3 shows the box. cells[8][19] is
        // row 9, column 20.
        const Frame& box = shown_at_key(3);
        EXPECT_EQ(box.cells[8][19].ch, 0xDA) << "41 x 8 at column 20, row 9";
        EXPECT_EQ(box.cells[15][59].ch, 0xD9);
        EXPECT_EQ(column_of(box, 10, "          ** LOAD ERROR **"), 22);
        EXPECT_EQ(box.cells[9][31].attr, 0xf4);
        EXPECT_EQ(column_of(box, 12, "Can't find 'Question and Answer' file"), 22);
        EXPECT_EQ(column_of(box, 13, "associated with the file you chose."), 22);
        EXPECT_EQ(column_of(box, 15, "       Press SPACE to continue."), 22);
        EXPECT_FALSE(question_text);
        EXPECT_FALSE(article_text);
        EXPECT_FALSE(scan_text);
        EXPECT_FALSE(redraw_flag);
        EXPECT_FALSE(any_frame_shows("Comprehension Test"));
        EXPECT_FALSE(any_frame_shows("OUT OF MEMORY"));
        // Forgetting the frames makes the second pass count its keys from 0 again.
        forget_frames();
    }
}

TEST_F(ComprehensionFlow, AQuestionFileWithOnlyCommentsSaysSoAndReadsNothing) {
    dir.write("ARTICLE.CMP", article_bytes);
    // Every non-empty line starts with '|', so the file holds comments but no question block.
    dir.write("ARTICLE.CMQ", "| Questions for the article ARTICLE.CMP\n|\n|A\n|Question 1: ...?\n|*\n\n");
    choose_first_file();
    space();
    run_flow();
    const Frame& box = shown_at_key(2);
    EXPECT_EQ(column_of(box, 10, "         ** NO QUESTIONS **"), 22);
    EXPECT_EQ(box.cells[9][31].attr, 0xf4);
    EXPECT_EQ(column_of(box, 12, "This 'Question and Answer' file holds"), 22);
    EXPECT_EQ(column_of(box, 15, "       Press SPACE to continue."), 22);
    EXPECT_FALSE(question_text);
    EXPECT_FALSE(article_text);
    EXPECT_FALSE(any_frame_shows("Comprehension Test"));
}

// The article is gone by the time it loads, after its questions.
std::string article_to_remove;

TEST_F(ComprehensionFlow, AnArticleThatCannotBeReadSaysWhy) {
    article_to_remove = dir.write("ARTICLE.CMP", "Text.\n");
    dir.write("ARTICLE.CMQ", question_bytes);
    // The hook runs for each text allocation. The first call, for the question file, removes the
    // article. Returning false lets every allocation go ahead, so opening the article then fails
    // with no such file.
    text_allocation_fails = [](uint64_t) {
        std::remove(article_to_remove.c_str());
        return false;
    };
    choose_first_file();
    space();
    run_flow();
    const Frame& box = shown_at_key(2);
    EXPECT_TRUE(frame_shows(box, "** CANNOT READ FILE **"));
    EXPECT_TRUE(frame_shows(box, "No such file or directory"));
    EXPECT_FALSE(any_frame_shows("OUT OF MEMORY"));
    EXPECT_FALSE(article_text);
}

TEST_F(ComprehensionFlow, AnArticleTooLargeForMemoryShowsTheOutOfMemoryBox) {
    dir.write("ARTICLE.CMP", std::string(5000, 'x'));
    dir.write("ARTICLE.CMQ", question_bytes);
    // Only requests of 5000 bytes or more fail: the short question file loads, and the 5000-byte
    // article does not.
    text_allocation_fails = [](uint64_t bytes) { return bytes >= 5000; };
    choose_first_file();
    space();
    run_flow();
    const Frame& box = shown_at_key(2);
    EXPECT_TRUE(frame_shows(box, "** OUT OF MEMORY **"));
    EXPECT_TRUE(frame_shows(box, "File selected is too large to fit in memory."));
    EXPECT_EQ(text_of(question_text), question_bytes) << "kept until the next file is chosen";
    EXPECT_FALSE(article_text);
    EXPECT_FALSE(redraw_flag);
    EXPECT_FALSE(any_frame_shows("Comprehension Test"));
}

TEST_F(ComprehensionFlow, WithTextsHeldNoRunsTheTestAgainWithoutTheRequester) {
    // Lower-case and upper-case N must both keep the texts.
    for (const char* answer_key : {"n", "N"}) {
        SCOPED_TRACE(answer_key);
        hold_earlier_texts();
        const char* article = article_text.get();
        backend.type(answer_key);
        read_and_leave();
        run_flow();
        const Frame& question = shown_at_key(0);
        // The columns fit centring in the 44-column box at column 19. The 31-character line starts
        // at 19 + 6 = 25, since (44 - 31) / 2 = 6 with the half dropped. The 40-character line
        // starts at 19 + 2 = 21.
        EXPECT_EQ(column_of(question, 11, "A file has already been loaded."), 25) << "44 x 6 at column 19, row 10";
        EXPECT_EQ(column_of(question, 12, "Would you like to load a different file?"), 21);
        EXPECT_TRUE(frame_shows(shown_at_key(1), "While reading article, use"));
        EXPECT_FALSE(any_frame_shows("Choose text file to load."));
        EXPECT_TRUE(frame_shows(shown_at_key(2), "Read before."));
        // The same pointer shows that the article was run again, not reloaded.
        EXPECT_EQ(article_text.get(), article);
        EXPECT_TRUE(redraw_flag);
        // Cleared so that the second pass checks its own redraw.
        redraw_flag = false;
    }
}

TEST_F(ComprehensionFlow, EscAtTheAlreadyLoadedQuestionReturnsToTheMenu) {
    hold_earlier_texts();
    esc();
    run_flow();
    EXPECT_TRUE(article_text);
    EXPECT_TRUE(question_text);
    EXPECT_FALSE(redraw_flag);
    // Only the Esc was read; the test and the requester never waited for a key.
    EXPECT_EQ(keys_read(), 1u);
}

TEST_F(ComprehensionFlow, YesAtTheAlreadyLoadedQuestionReplacesTheTexts) {
    hold_earlier_texts();
    dir.write("ARTICLE.CMP", article_bytes);
    dir.write("ARTICLE.CMQ", question_bytes);
    backend.type("y");
    choose_first_file();
    read_and_leave();
    run_flow();
    EXPECT_EQ(text_of(article_text), article_bytes);
    EXPECT_EQ(text_of(question_text), question_bytes);
    EXPECT_EQ(text_document.text, article_text.get());
}

TEST_F(ComprehensionFlow, TheHelpPageIsTheMenuItemsPage) {
    // ask is called directly with the help table, so the page can be checked outside the flow.
    run_until_keys_run_out([] { ask(0, 0, 0x76, comprehension_help_table, " "); });
    // 71 x 8, centred: column 5, row 9.
    EXPECT_EQ(char_at(5, 9), 0xDA);
    EXPECT_EQ(char_at(75, 16), 0xD9);
    EXPECT_EQ(row_text(10, 7, 62), "Comprehension - Choose an article to read and answer questions");
    // The item's name and the rest of the line carry different attributes.
    EXPECT_EQ(attr_at(7, 10), 0x7f);
    EXPECT_EQ(attr_at(21, 10), 0x71);
    EXPECT_EQ(row_text(15, 7, 50), "                          Press SPACE to continue.");
}

}  // namespace
