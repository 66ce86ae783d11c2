// The sample articles in data/samples/ and their question files: each article
// is as long as its level says, each question file holds ten well-formed
// questions, and the comprehension test runs every pair to a full score.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell.h"
#include "comprehension/comprehension.h"
#include "comprehension/question_file.h"
#include "comprehension_fixture.h"
#include "text/text_loading.h"

namespace {
namespace fs = std::filesystem;

enum class Level { easy, medium, hard };

struct Article {
    std::string name;  // without the extension
    Level level;
};

Level level_named(const std::string& word) {
    if (word == "easy") return Level::easy;
    if (word == "medium") return Level::medium;
    EXPECT_EQ(word, "hard") << "level in data/articles.tsv";
    return Level::hard;
}

// Every shipped article with its level, from the list the README's table is
// made from: name, level, subject and topic, separated by tabs.
std::vector<Article> shipped_articles() {
    std::ifstream list(std::filesystem::path(LORIVANE_SOURCE_DATA_DIR) / "articles.tsv");
    std::vector<Article> articles;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, level;
        std::getline(fields, name, '\t');
        std::getline(fields, level, '\t');
        articles.push_back({name, level_named(level)});
    }
    return articles;
}

struct WordRange {
    long least, most;
};

WordRange words_for(Level level) {
    switch (level) {
    case Level::easy: return {400, 700};
    case Level::medium: return {700, 1200};
    case Level::hard: return {1200, 2500};
    }
    return {0, 0};
}

constexpr int questions_per_article = 10;
constexpr size_t widest_line = 78;

fs::path samples_dir() { return fs::path(LORIVANE_SOURCE_DATA_DIR) / "samples"; }

// Plain ASCII in lines that fit the screen with a margin.
void expect_plain_lines(const std::string& bytes) {
    std::istringstream lines(bytes);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        EXPECT_LE(line.size(), widest_line) << "line " << number << ": " << line;
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; }))
            << "line " << number << ": " << line;
    }
}

long word_count(const std::string& bytes) {
    std::istringstream words(bytes);
    return std::distance(std::istream_iterator<std::string>(words), {});
}

// The letter of an answer line such as "     C. The sun", or 0.
char choice_letter(std::string_view line) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos || line.size() < start + 3) return 0;
    const char letter = line[start];
    return letter >= 'A' && letter <= 'D' && line.substr(start + 1, 2) == ". " ? letter : 0;
}

// The right letters of a question text, block by block, as the quiz reads them.
std::string right_letters(const char* text) {
    std::string letters;
    if (!question_starts_at(text)) return letters;
    for (const char* p = text;;) {
        const QuestionBlock block = read_question_block(p);
        letters += static_cast<char>(block.right_letter);
        if (block.last) break;
        p = block.next;
    }
    return letters;
}

void PrintTo(const Article& article, std::ostream* os) { *os << article.name; }

std::string test_name(const ::testing::TestParamInfo<Article>& info) { return info.param.name; }

class ShippedArticle : public ComprehensionTest, public ::testing::WithParamInterface<Article> {
protected:
    fs::path article_path() const { return samples_dir() / (std::string(GetParam().name) + ".CMP"); }
    fs::path questions_path() const { return samples_dir() / (std::string(GetParam().name) + ".CMQ"); }
};

TEST_P(ShippedArticle, IsPlainTextAsLongAsItsLevelSays) {
    const std::string bytes = file_bytes(article_path());
    ASSERT_FALSE(bytes.empty()) << article_path();
    expect_plain_lines(bytes);
    const WordRange range = words_for(GetParam().level);
    const long words = word_count(bytes);
    EXPECT_GE(words, range.least);
    EXPECT_LE(words, range.most);
}

TEST_P(ShippedArticle, HasTenQuestionsEachWithFourLabelledChoices) {
    const std::string bytes = file_bytes(questions_path());
    ASSERT_FALSE(bytes.empty()) << questions_path();
    expect_plain_lines(bytes);
    EXPECT_EQ(bytes.back(), '\n');
    EXPECT_EQ(bytes.find("\n\n*"), std::string::npos) << "a blank line before a terminator is shown";

    TextBlock text = load_plain_text(questions_path().c_str());
    ASSERT_TRUE(text);
    ASSERT_TRUE(question_starts_at(text.get()));
    EXPECT_EQ(count_announced_questions(text.get()), questions_per_article);
    int asked = 0;
    for (const char* p = text.get();;) {
        const QuestionBlock block = read_question_block(p);
        ++asked;
        SCOPED_TRACE("question " + std::to_string(asked));
        EXPECT_NE(std::string("ABCD").find(static_cast<char>(block.right_letter)), std::string::npos);

        // The question first, then the choices A to D in order, one per line.
        std::string letters;
        size_t first_choice = block.display_lines.size();
        for (size_t k = 0; k < block.display_lines.size(); ++k) {
            if (char letter = choice_letter(block.display_lines[k])) {
                if (letters.empty()) first_choice = k;
                letters += letter;
            }
        }
        EXPECT_EQ(letters, "ABCD");
        ASSERT_GT(first_choice, 0u) << "no question before the choices";
        EXPECT_FALSE(block.display_lines.front().empty());

        const int first_row = first_display_row(block.line_count);
        EXPECT_GE(first_row, 9);
        EXPECT_LE(first_row + static_cast<int>(block.display_lines.size()) - 1, 21) << "inside the window";
        if (block.last) break;
        p = block.next;
    }
    EXPECT_EQ(asked, questions_per_article);
}

// Picking the longest choice every time must not earn a pass: what that
// guess scores, a tie for the longest shared among the choices tied (a
// guesser picks one of them), stays below the pass mark.
TEST_P(ShippedArticle, TheLongestChoiceIsNoReliableGuess) {
    TextBlock text = load_plain_text(questions_path().c_str());
    ASSERT_TRUE(text);
    ASSERT_TRUE(question_starts_at(text.get()));
    double longest_guess_scores = 0;
    for (const char* p = text.get();;) {
        const QuestionBlock block = read_question_block(p);
        size_t right = 0, longest = 0;
        std::vector<size_t> lengths;
        for (std::string_view line : block.display_lines) {
            if (const char letter = choice_letter(line)) {
                const size_t length = line.size() - line.find_first_not_of(' ');
                if (letter == block.right_letter) right = length;
                longest = std::max(longest, length);
                lengths.push_back(length);
            }
        }
        if (right == longest) longest_guess_scores += 1.0 / static_cast<double>(std::count(lengths.begin(), lengths.end(), longest));
        if (block.last) break;
        p = block.next;
    }
    EXPECT_LT(longest_guess_scores, 7.0) << "of " << questions_per_article << " questions";
}

// Chosen in the requester, read, and answered with the keys: the test asks
// all ten questions and rates the reading valid.
class ShippedArticleRun : public ShippedArticle {
protected:
    TempDir dir;
    std::unique_ptr<CurrentDirectory> cwd;

    void SetUp() override {
        ShippedArticle::SetUp();
        reset_shell_state();
        cwd = std::make_unique<CurrentDirectory>(dir.path());
    }
    void TearDown() override {
        cwd.reset();
        reset_shell_state();
        ShippedArticle::TearDown();
    }
};

TEST_P(ShippedArticleRun, RunsInTheComprehensionTestToAFullScore) {
    fs::copy_file(article_path(), fs::path(dir.path()) / article_path().filename());
    fs::copy_file(questions_path(), fs::path(dir.path()) / questions_path().filename());
    TextBlock questions = load_plain_text(questions_path().c_str());
    ASSERT_TRUE(questions);
    const std::string keys = right_letters(questions.get());
    ASSERT_EQ(keys.size(), size_t{questions_per_article});

    backend.press(scan_tab, '\t');  // the requester's file list, its only article
    backend.press(scan_enter, '\r');
    space();  // instructions
    esc();    // done reading
    space();  // time box
    answer(keys);
    space();  // evaluation
    run_to_end([] { run_comprehension_flow(); });

    const std::string article = file_bytes(article_path());
    EXPECT_TRUE(any_frame_shows(article.substr(0, article.find('\n'))));
    EXPECT_TRUE(any_frame_shows("Question 10 of 10"));
    EXPECT_TRUE(any_frame_shows("Out of 10 questions, you answered 10 correctly."));
    EXPECT_TRUE(any_frame_shows(" is VALID!"));
    EXPECT_EQ(backend.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Samples, ShippedArticle, ::testing::ValuesIn(shipped_articles()), test_name);
INSTANTIATE_TEST_SUITE_P(Samples, ShippedArticleRun, ::testing::ValuesIn(shipped_articles()), test_name);

TEST(ShippedArticles, TheTableNamesEveryArticleAndQuestionFileInTheFolder) {
    std::set<std::string> listed;
    for (const Article& article : shipped_articles()) {
        listed.insert(std::string(article.name) + ".CMP");
        listed.insert(std::string(article.name) + ".CMQ");
    }
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(samples_dir())) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".CMP" || extension == ".CMQ") found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(found, listed);
}

}  // namespace
