/*
 * Checks how question text is read. count_announced_questions counts the terminating stars that
 * lie outside '|' comments. read_question_block returns one block's uppercased key, its shown
 * lines, its line count and where the next block starts. first_display_row turns that count into a
 * first row centred on rows 9 to 21. Blocks are walked with one question_starts_at check, then
 * read_question_block on each next until one reports last.
 */
#include <gtest/gtest.h>

#include "comprehension/question_file.h"
#include "comprehension_fixture.h"

namespace {

// Builds count numbered lines, each ending in a newline, for use as a block's display lines;
// numbered() gives the same lines without newlines, as the reader should return them.
std::string lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "line " + std::to_string(i + 1) + "\n";
    return text;
}

// ---- the announced number -------------------------------------------------

struct CountCase {
    const char* name;
    std::string text;
    // Counts the stars outside comments, plus one for a final block that lacks its own star.
    int64_t announced;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class AnnouncedQuestions : public ::testing::TestWithParam<CountCase> {};

TEST_P(AnnouncedQuestions, CountEveryStarOutsideComments) {
    TextBlock text = text_block(GetParam().text);
    EXPECT_EQ(count_announced_questions(text.get()), GetParam().announced);
}

// Worked cases: in "A\nQ | *** \n*\n*" the bar turns the rest of its line into a comment, so only
// the two lone stars count and the result is 2. In "|*\n*|*\n*" the comment ends at its newline,
// so the star opening the next line counts.
INSTANTIATE_TEST_SUITE_P(Cases, AnnouncedQuestions,
                         ::testing::Values(CountCase{"Empty", "", 0},
                                           CountCase{"OneStarPerTerminator", questions(3), 3},
                                           CountCase{"StarInADisplayLineCounts", "A\nWhat is 2*3?\n*\n", 2},
                                           CountCase{"StarInACommentLineDoesNot", "|** notes **\nA\nQ\n*\n", 1},
                                           CountCase{"BarInsideALineStartsAComment", "A\nQ | *** \n*\n*", 2},
                                           CountCase{"CommentEndsWithItsLine", "|*\n*|*\n*", 2},
                                           CountCase{"LastBlockWithoutStarCounts", "A\nQ1\n*\nB\nQ2\n", 2},
                                           CountCase{"OneBlockWithoutStar", "A\nQ\n", 1},
                                           CountCase{"BlankAndCommentAfterLastStar", "A\nQ\n*\n  \n|note\n", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- blocks and their centring --------------------------------------------

struct BlockCase {
    const char* name;
    std::string text;
    // The key is uppercased, or 0 when the block holds no key, which no answer can match.
    uint8_t right_letter;
    std::vector<std::string> display_lines;
    // The expected result of first_display_row on the block's line_count, not a field of the
    // block.
    int first_row;
    bool last;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class QuestionBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(QuestionBlocks, ReadTheKeyTheLinesAndTheirRow) {
    const BlockCase& c = GetParam();
    TextBlock text = text_block(c.text);
    const QuestionBlock block = read_question_block(text.get());
    EXPECT_EQ(block.right_letter, c.right_letter);
    std::vector<std::string> shown(block.display_lines.begin(), block.display_lines.end());
    EXPECT_EQ(shown, c.display_lines);
    // line_count counts the key line and each display line but no comment line, so five display
    // lines give n = 6 and row 9 + (13 - 6) / 2 = 12.
    EXPECT_EQ(first_display_row(block.line_count), c.first_row) << "n = " << block.line_count;
    EXPECT_EQ(block.last, c.last);
    // next must stay inside the text, at most one past its last byte, even for the last block.
    EXPECT_GE(block.next, text.get());
    EXPECT_LE(block.next, text.get() + c.text.size());
}

std::vector<std::string> numbered(int count) {
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) result.push_back("line " + std::to_string(i + 1));
    return result;
}

// In the stray-character cases the shown lines and the count part ways. "2*3" ends the count after
// the key line, so n = 1 gives row 15 while both lines are still shown. "AB" takes only A as the
// key and shows an empty first line.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionBlocks,
    ::testing::Values(
        BlockCase{"FiveDisplayLinesStartOnRow12", "C\n" + lines(5) + "*\n", 'C', numbered(5), 12, true},
        BlockCase{"OneDisplayLineStartsOnRow14", "B\none\n*\n", 'B', {"one"}, 14, true},
        BlockCase{"ThirteenDisplayLinesStartOnRow9", "A\n" + lines(13) + "*\n", 'A', numbered(13), 9, true},
        BlockCase{"FourteenDisplayLinesStartOnRow8", "A\n" + lines(14) + "*\n", 'A', numbered(14), 8, true},
        BlockCase{"LowerCaseKeyIsUpperCased", "d\none\n*\n", 'D', {"one"}, 14, true},
        BlockCase{"CommentLinesAreNotShownAndDoNotMoveTheBlock", "|first\nC\n|second\n" + lines(5) + "|third\n*\n", 'C',
                  numbered(5), 12, true},
        BlockCase{"CommentBeforeTheKeyIsNoKey", "|B is not the key\nA\none\n*\n", 'A', {"one"}, 14, true},
        BlockCase{"BarInsideADisplayLineShiftsTheBlock",
                  "A\none\ntwo|three\nfour\n*\n",
                  'A',
                  {"one", "two|three", "four"},
                  14,
                  true},
        BlockCase{"StarInsideADisplayLineIsShownAndEndsTheCentringCount",
                  "B\nWhat is 2*3?\nA) 6\n*\n",
                  'B',
                  {"What is 2*3?", "A) 6"},
                  15,
                  true},
        BlockCase{"TheByteAfterTheKeyIsSkippedWhateverItIs", "AB\none\n*\n", 'A', {"", "one"}, 14, true},
        BlockCase{"AnotherQuestionFollows", question('A', {"one"}) + question('B', {"two"}), 'A', {"one"}, 14, false},
        BlockCase{"BlankLinesAfterTheLastTerminatorAreNoQuestion",
                  question('A', {"one"}) + "\n  \n \n|c\n ",
                  'A',
                  {"one"},
                  14,
                  true},
        BlockCase{"BlankLinesBeforeTheKeyAreSkippedAndDoNotMoveTheBlock",
                  "\n   \n|c\n\nB\none\n\nthree\n*\n",
                  'B',
                  {"one", "", "three"},
                  13,
                  true},
        BlockCase{"CommentsAfterTheLastTerminatorAreNoQuestion",
                  question('A', {"one"}) + "|end\n|of file\n",
                  'A',
                  {"one"},
                  14,
                  true},
        BlockCase{"NoTerminatorEndsWithTheText", "A\none\ntwo", 'A', {"one", "two"}, 14, true},
        BlockCase{"KeyAsTheLastByte", "A", 'A', {}, 15, true},
        BlockCase{"StarAsTheLastByte", "A\none\n*", 'A', {"one"}, 14, true},
        BlockCase{"BlockWithoutAKeyCannotBeAnsweredRight", "|only a comment\n*\n", 0, {}, 15, true},
        BlockCase{"ABlankLineAloneHoldsNoKey", "\n", 0, {}, 15, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The lowercase a comes back as A, and the unterminated "C\nthree" still forms the third and last
// block.
TEST(QuestionBlocks, FollowOneAnotherToTheEnd) {
    TextBlock text = text_block("|Quiz\n" + question('a', {"one"}) + question('B', {"two", "2"}) + "C\nthree");
    std::vector<std::pair<uint8_t, size_t>> seen;
    const char* p = text.get();
    ASSERT_TRUE(question_starts_at(p));
    for (;;) {
        QuestionBlock block = read_question_block(p);
        seen.emplace_back(block.right_letter, block.display_lines.size());
        if (block.last) break;
        p = block.next;
    }
    EXPECT_EQ(seen, (std::vector<std::pair<uint8_t, size_t>>{{'A', 1}, {'B', 2}, {'C', 1}}));
}

// Only comment lines, blank lines and spaces, or nothing at all, make question_starts_at false.
TEST(QuestionBlocks, ATextOfCommentsAloneHoldsNoQuestion) {
    for (const char* text : {"", "|a comment\n", "|one\n|two"}) {
        TextBlock block = text_block(text);
        EXPECT_FALSE(question_starts_at(block.get())) << text;
    }
    TextBlock blank_lines = text_block("\n  \n|c\n\n ");
    EXPECT_FALSE(question_starts_at(blank_lines.get()));
}

// A blank line between blocks used to become the next block's key, so its
// right answer was scored wrong.
TEST(QuestionBlocks, BlankLinesBetweenBlocksAreSkipped) {
    TextBlock text = text_block(question('A', {"one"}) + "\n \n" + question('B', {"two"}) + "\n");
    QuestionBlock first = read_question_block(text.get());
    ASSERT_FALSE(first.last);
    QuestionBlock second = read_question_block(first.next);
    EXPECT_EQ(second.right_letter, 'B');
    EXPECT_EQ(std::vector<std::string>(second.display_lines.begin(), second.display_lines.end()),
              std::vector<std::string>{"two"});
    // Blank lines before the key are not counted, so n stays 2 and the row is 9 + 11 / 2 = 14.
    EXPECT_EQ(first_display_row(second.line_count), 14);
    EXPECT_TRUE(second.last);
}

// The expected rows follow 9 + (13 - n) / 2 in integer division. n = 14 gives 9 + (-1) / 2 = 9 and
// n = 16 gives 8. A large n lands above the screen, as -4 for n = 40.
TEST(FirstDisplayRow, CentresOnTheThirteenRowsTruncatingTowardZero) {
    const std::pair<int32_t, int> cases[] = {{2, 14}, {6, 12}, {13, 9},  {14, 9}, {15, 8},
                                             {16, 8}, {0, 15}, {-3, 17}, {40, -4}};
    for (auto [n, row] : cases) EXPECT_EQ(first_display_row(n), row) << "n = " << n;
}

}  // namespace
