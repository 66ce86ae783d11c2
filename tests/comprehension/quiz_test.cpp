/*
 * Runs run_quiz on scripted keys over a screen filled with '#', then checks frames, tones and the
 * keys left. The quiz shows a status line and each question centred in rows 9 to 21. It reads one
 * answer key per question and sounds a tone for right or wrong. It ends with an evaluation box
 * that Space or Esc closes; Esc during the questions ends it without the box. out_of_line and
 * result_line are checked directly as strings with ~xx attribute codes.
 */
#include <gtest/gtest.h>

#include "comprehension/evaluation.h"
#include "comprehension/quiz.h"
#include "comprehension_fixture.h"

namespace {

// Every cell gets this attribute and '#' first, so a cell still showing '#' was never written by
// the quiz.
constexpr uint8_t backdrop_attr = 0x47;

class Quiz : public ComprehensionTest {
protected:
    TextBlock text;

    void SetUp() override {
        ComprehensionTest::SetUp();
        fill_rect(1, 1, 80, 25, backdrop_attr, '#');
    }
    void run_quiz_on(const std::string& bytes, int64_t speed = 600) {
        text = text_block(bytes);
        run_to_end([&] { run_quiz(text.get(), speed); });
    }
    // Stops once the scripted keys run out, leaving the screen as the quiz shows it while it waits
    // for the next key.
    void run_quiz_until_keys_run_out(const std::string& bytes, int64_t speed = 600) {
        text = text_block(bytes);
        run_until_keys_run_out([&] { run_quiz(text.get(), speed); });
    }
};

TEST_F(Quiz, ShowsTheStatusLinesAndTheFirstQuestionCentred) {
    run_quiz_until_keys_run_out(question('B', {"Which is it?", "A) one", "B) two", "C) three"}) + questions(2));

    EXPECT_EQ(row_text(22, 25, 32), "      Press A, B, C, or D.      ");
    EXPECT_EQ(char_at(24, 22), '#') << "the key line is centred over the separator";
    EXPECT_EQ(attr_at(30, 22), 0x17);
    EXPECT_EQ(attr_at(37, 22), 0x1f) << "A";
    // The status row is written from column 1 to 78 and leaves the last two cells. The counts 01
    // and 03 sit at columns 41 and 47, after "Question " starting at 32.
    EXPECT_EQ(row_text(25), std::string(31, ' ') + "Question 01 of 03" + std::string(30, ' ') + "##");
    EXPECT_EQ(attr_at(32, 25), 0x17);
    EXPECT_TRUE(rect_has_attr(41, 25, 2, 1, 0x1f));
    EXPECT_TRUE(rect_has_attr(47, 25, 2, 1, 0x1f));

    // Key line and four display lines: n = 5, first row 9 + 8 / 2.
    EXPECT_EQ(row_text(13, 1, 13), "Which is it? ");
    EXPECT_EQ(row_text(16, 1, 9), "C) three ");
    EXPECT_TRUE(rect_has_attr(1, 9, 80, 13, 0x1f));
    // Rows 12 and 17 lie inside the cleared window, just above and below the four shown lines on
    // rows 13 to 16.
    EXPECT_EQ(row_text(12), std::string(80, ' '));
    EXPECT_EQ(row_text(17), std::string(80, ' '));
    EXPECT_EQ(row_text(8), std::string(80, '#')) << "outside the window nothing is touched";
    EXPECT_EQ(row_text(1), std::string(80, '#'));
}

TEST_F(Quiz, EachQuestionReplacesThePreviousOne) {
    answer("a");
    // Six display lines give n = 7 and rows 12 to 17. The second question shows on row 14 alone,
    // so every other window row must be blank.
    run_quiz_until_keys_run_out(question('A', {"first", "1", "2", "3", "4", "5"}) + question('B', {"second"}));
    EXPECT_EQ(row_text(25, 32, 14), "Question 02 of");
    EXPECT_EQ(row_text(14, 1, 7), "second ");
    for (int row : {9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21}) EXPECT_EQ(row_text(row), std::string(80, ' '));
}

struct AnswerCase {
    const char* name;
    std::string keys;
    std::vector<unsigned> tones;
    // The text that the frame shown at the last key read must contain; that key is the Space that
    // closes the evaluation.
    std::string out_of;
};

class QuizAnswers : public Quiz, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(QuizAnswers, SoundTheirToneAndCount) {
    const AnswerCase& c = GetParam();
    answer(c.keys);
    space();  // closes the evaluation
    // A right key sounds 600 Hz and a wrong one 100 Hz, each as tone on, a 100 ms wait, then tone
    // off.
    run_quiz_on(question('B', {"first"}) + question('d', {"second"}));
    std::vector<std::pair<ScriptEvent, unsigned>> expected;
    for (unsigned hz : c.tones) {
        expected.emplace_back(ScriptEvent::tone_on, hz);
        expected.emplace_back(ScriptEvent::wait_ms, 100);
        expected.emplace_back(ScriptEvent::tone_off, 0);
    }
    EXPECT_EQ(sounds(), expected);
    EXPECT_TRUE(frame_shows(shown_at_key(keys_read() - 1), c.out_of));
}

// In "xe1 \t\rbq9D" only b and D are letters A to D, so every other key, including Space, Tab and
// Enter, is read without answering.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuizAnswers,
    ::testing::Values(AnswerCase{"BothRight", "BD", {600, 600}, "Out of 02 questions, you answered 02 correctly."},
                      AnswerCase{"LowerCaseKeys", "bd", {600, 600}, "you answered 02 correctly."},
                      AnswerCase{"BothWrong", "ac", {100, 100}, "you answered 00 correctly."},
                      AnswerCase{"OtherKeysDoNothing", "xe1 \t\rbq9D", {600, 600}, "you answered 02 correctly."},
                      AnswerCase{"RightThenWrong", "Ba", {600, 100}, "you answered 01 correctly."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Quiz, KeysWithoutACharacterAreNoAnswer) {
    // Scan codes sent with character 0 answer nothing: no tone, and the status line stays on
    // question 01.
    for (uint8_t scan : {scan_up, scan_down, scan_f1, scan_enter}) backend.press(scan, 0);
    run_quiz_until_keys_run_out(questions(1));
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(row_text(25, 32, 11), "Question 01");
}

TEST_F(Quiz, EscEndsTheQuizWithoutEvaluation) {
    for (int answered = 0; answered < 3; ++answered) {
        SCOPED_TRACE(answered);
        // The fixture lasts through the whole loop, so the previous round's events and frames are
        // dropped first.
        backend.events.clear();
        backend.frames.clear();
        answer(std::string(answered, 'A'));
        esc();
        run_quiz_on(questions(3));
        // There are three sound events per answered question, and Esc is used up as the last key.
        EXPECT_EQ(sounds().size(), 3u * answered);
        EXPECT_FALSE(any_frame_shows("Comprehension Evaluation"));
        EXPECT_EQ(backend.keys_left(), 0u);
    }
}

TEST_F(Quiz, TheEvaluationBoxShowsTheCountsAndTheVerdict) {
    answer("AAAAB");
    esc();  // closes the box like Space
    run_quiz_on(questions(5), 540);
    const Frame& box = shown_at_key(5);
    const int row = 10;  // seven lines centred: the box spans rows 9 to 17
    EXPECT_EQ(column_of(box, row, "        -- Comprehension Evaluation --"), 17);
    EXPECT_EQ(column_of(box, row + 2, "Out of 05 questions, you answered 04 correctly."), 17);
    // column_of counts from 1 while cells is indexed from 0, and row 14 is cells[13]. The speed is
    // at index column + 21 and VALID! at column + 28.
    const int result_column = column_of(box, row + 4, "Your reading speed of 540 is VALID!");
    ASSERT_GT(result_column, 0);
    EXPECT_EQ(box.cells[row + 3][result_column + 21].attr, 0x7f) << "the speed";
    EXPECT_EQ(box.cells[row + 3][result_column + 28].attr, 0x7f) << "VALID!";
    EXPECT_TRUE(frame_shows(box, "Press SPACE to continue."));
    EXPECT_EQ(backend.keys_left(), 0u);
}

TEST_F(Quiz, AnInvalidSpeedShowsInRed) {
    answer("ABBBB ");
    // One right of five is 20%, below the 70% mark, so the verdict is INVALID!.
    run_quiz_on(questions(5), 60);
    const Frame& box = shown_at_key(5);
    const int column = column_of(box, 14, "Your reading speed of 60 is INVALID!");
    ASSERT_GT(column, 0);
    EXPECT_EQ(box.cells[13][column + 26].attr, 0x71) << "the space before";
    EXPECT_EQ(box.cells[13][column + 27].attr, 0x74) << "INVALID!";
}

struct VerdictCase {
    int asked, right;
    const char* out_of;
    const char* verdict;
};

// The cases sit on both sides of 70%: 7 of 10 and 3 of 4 pass, while 6 of 9 (about 67%) and 2 of 3
// fail. Counts print as two digits.
TEST(Evaluation, SharesOfSeventyPercentOrMoreAreValid) {
    const VerdictCase cases[] = {
        {10, 7, "Out of 10 questions, you answered 07 correctly.", "VALID!"},
        {9, 6, "Out of 09 questions, you answered 06 correctly.", "INVALID!"},
        {3, 2, "Out of 03 questions, you answered 02 correctly.", "INVALID!"},
        {4, 3, "Out of 04 questions, you answered 03 correctly.", "VALID!"},
        {1, 1, "Out of 01 questions, you answered 01 correctly.", "VALID!"},
        {1, 0, "Out of 01 questions, you answered 00 correctly.", "INVALID!"},
        {12, 12, "Out of 12 questions, you answered 12 correctly.", "VALID!"},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.out_of);
        EXPECT_EQ(out_of_line(c.asked, c.right), c.out_of);
        const std::string result = visible(result_line(720, c.asked, c.right));
        EXPECT_EQ(result, std::string("Your reading speed of 720 is ") + c.verdict);
    }
    // Each ~ with two hex digits sets the attribute of the text after it, matching the box cells:
    // 71 for labels, 7f for the speed and VALID!, 74 for INVALID!. visible() keeps only the text.
    EXPECT_EQ(result_line(720, 10, 7), "~71Your reading speed of ~7f720~71 is ~7fVALID!");
    EXPECT_EQ(result_line(720, 10, 6), "~71Your reading speed of ~7f720~71 is ~74INVALID!");
}

TEST_F(Quiz, EndsAfterTheLargestNumberTheStatusLineCanShow) {
    // After max_questions answers and a Space, the quiz has stopped at 99 questions although 120
    // are announced, and "of 120" stays on the status line.
    answer(std::string(max_questions, 'A') + " ");
    run_quiz_on(questions(120));
    EXPECT_EQ(frame_row_text(shown_at_key(9), 25, 32, 19), "Question 10 of 120 ");
    EXPECT_EQ(frame_row_text(shown_at_key(98), 25, 32, 19), "Question 99 of 120 ");
    EXPECT_TRUE(frame_shows(shown_at_key(99), "Out of 99 questions, you answered 99 correctly."));
}

// ---- question files the author got wrong ----------------------------------

TEST_F(Quiz, ATextWithoutQuestionsAsksNothing) {
    for (const char* bytes : {"", "|only comments\n|here\n"}) {
        run_quiz_on(bytes);
        // With no question, no key is read and the status row keeps the backdrop.
        EXPECT_EQ(keys_read(), 0u) << bytes;
        EXPECT_EQ(row_text(25), std::string(80, '#'));
    }
}

TEST_F(Quiz, ALineLongerThanTheScreenIsCutAtColumn80) {
    // n = 3 puts the 84-character line on row 14, cut to 80 characters, with the next line on row
    // 15.
    run_quiz_until_keys_run_out(question('A', {std::string(80, 'x') + "yyyy", "next"}));
    EXPECT_EQ(row_text(14), std::string(80, 'x'));
    EXPECT_EQ(row_text(15, 1, 5), "next ");
}

TEST_F(Quiz, ATallQuestionStaysOffTheTitleAndStatusRowsAndIsClearedAfterwards) {
    std::vector<std::string> tall;
    for (int i = 0; i < 26; ++i) tall.push_back("tall " + std::to_string(i));
    answer("A");
    // n = 27: the first line would go to row 2, the last to row 27.
    run_quiz_until_keys_run_out(question('A', tall) + question('A', {"short"}));
    // Rows 2 to 24 take the tall question, written over the backdrop without padding, while row 1
    // and the status text on row 25 keep theirs.
    const Frame& first = shown_at_key(0);
    EXPECT_EQ(frame_row_text(first, 1), std::string(80, '#'));
    EXPECT_EQ(frame_row_text(first, 2, 1, 7), "tall 0#") << "written over what is there";
    EXPECT_EQ(frame_row_text(first, 24, 1, 7), "tall 22");
    EXPECT_EQ(frame_row_text(first, 25, 32, 14), "Question 01 of");
    // After the answer, the cells outside the window that the tall question covered show '#'
    // again, and the key line stays.
    EXPECT_EQ(row_text(14, 1, 6), "short ");
    EXPECT_EQ(row_text(2), std::string(80, '#')) << "the test screen is back outside the window";
    EXPECT_EQ(row_text(22, 1, 24), std::string(24, '#'));
    EXPECT_EQ(row_text(22, 25, 32), "      Press A, B, C, or D.      ");
    EXPECT_EQ(row_text(24), std::string(80, '#'));
}

// Blank lines between blocks once became the next key, and one after the
// last block a question nobody could get right.
TEST_F(Quiz, BlankLinesBetweenAndAfterTheBlocksAreSkipped) {
    answer("AA");
    // Adding the second half of questions(2) appends its second block, so blank lines sit between
    // the blocks and after the last one.
    run_quiz_until_keys_run_out(questions(1) + "\n   \n" + questions(2).substr(questions(1).size()) + "\n \n");
    EXPECT_EQ(frame_row_text(shown_at_key(1), 25, 32, 17), "Question 02 of 02");
    EXPECT_TRUE(frame_shows(last_shown(), "Out of 02 questions, you answered 02 correctly."));
}

TEST_F(Quiz, ABlockWithoutKeyIsNeverRightAndDoesNotTakeTheLastKey) {
    answer("AA ");
    // The keyless block still takes the second A but cannot score, so the Space after it closes
    // the box with 1 of 2.
    run_quiz_on(questions(1) + "|no key\n*\n");
    EXPECT_TRUE(frame_shows(shown_at_key(2), "Out of 02 questions, you answered 01 correctly."));
}

}  // namespace
