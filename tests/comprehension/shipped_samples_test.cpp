// The sample articles in data/samples/ and their question files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "comprehension/question_file.h"
#include "comprehension_fixture.h"
#include "text/text_loading.h"

namespace {
namespace fs = std::filesystem;

std::vector<fs::path> sample_articles() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::path(LORIVANE_SOURCE_DATA_DIR) / "samples"))
        if (entry.path().extension() == ".CMP") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Plain ASCII in lines that fit the screen.
void expect_plain_lines(const std::string& bytes) {
    std::istringstream lines(bytes);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LT(line.size(), 80u) << line;
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; })) << line;
    }
}

class ShippedSamples : public ComprehensionTest {};

TEST_F(ShippedSamples, EveryArticleHasAQuestionFileThatTheQuizReadsWhole) {
    const std::vector<fs::path> articles = sample_articles();
    EXPECT_GE(articles.size(), 2u);
    for (const fs::path& article : articles) {
        SCOPED_TRACE(article.filename().string());
        fs::path questions_path = article;
        questions_path.replace_extension(".CMQ");
        ASSERT_TRUE(fs::exists(questions_path));

        const std::string article_bytes = file_bytes(article);
        expect_plain_lines(article_bytes);
        std::istringstream words(article_bytes);
        const auto word_count = std::distance(std::istream_iterator<std::string>(words), {});
        EXPECT_GE(word_count, 400);
        EXPECT_LE(word_count, 900);

        expect_plain_lines(file_bytes(questions_path));
        TextBlock text = load_plain_text(questions_path.c_str());
        ASSERT_TRUE(text);
        ASSERT_TRUE(question_starts_at(text.get()));
        int asked = 0;
        for (const char* p = text.get();;) {
            const QuestionBlock block = read_question_block(p);
            ++asked;
            EXPECT_NE(std::string("ABCD").find(static_cast<char>(block.right_letter)), std::string::npos);
            EXPECT_GE(block.display_lines.size(), 5u) << "a question and four choices";
            const int first_row = first_display_row(block.line_count);
            EXPECT_GE(first_row, 9);
            EXPECT_LE(first_row + static_cast<int>(block.display_lines.size()) - 1, 21) << "inside the window";
            if (block.last) break;
            p = block.next;
        }
        EXPECT_EQ(count_announced_questions(text.get()), asked);
        EXPECT_GE(asked, 5);
        EXPECT_LE(asked, 10);
    }
}

}  // namespace
