// The word list shipped in data/: its format, and the drill on it at every level.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "drill_fixture.h"

namespace {

std::string shipped_word_list() {
    std::ifstream file(std::string(LORIVANE_SOURCE_DATA_DIR) + "/WORDS.RCG", std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

int word_count(const std::string& phrase) {
    std::istringstream in(phrase);
    std::string word;
    int count = 0;
    while (in >> word) ++count;
    return count;
}

bool plain_words(const std::string& phrase) {
    if (phrase.empty() || phrase.front() == ' ' || phrase.back() == ' ' || phrase.find("  ") != std::string::npos)
        return false;
    for (char c : phrase)
        if (c != ' ' && (c < 'a' || c > 'z')) return false;
    return true;
}

TEST(ShippedWordList, PlainTextWithLineFeeds) {
    std::string text = shipped_word_list();
    ASSERT_FALSE(text.empty()) << "data/WORDS.RCG is missing";
    EXPECT_EQ(text.back(), '\n');
    for (char c : text) ASSERT_TRUE(c == '\n' || (c >= ' ' && c < 0x7F)) << "byte " << int(c);
    std::vector<std::string> lines = split_lines(text);
    EXPECT_EQ(lines.front(), "#1") << "the file begins with a level marker";
    int markers = 0;
    for (const std::string& line : lines) markers += line.size() <= 2 && line[0] == '#';
    EXPECT_EQ(markers, word_levels);
}

TEST(ShippedWordList, SixLevelsOfLookAlikeGroups) {
    std::string text = shipped_word_list();
    WordLevel levels[word_levels];
    parse_word_list(text.c_str(), levels);
    for (int v = 0; v < word_levels; ++v) {
        SCOPED_TRACE(testing::Message() << "level " << v + 1);
        const WordLevel& level = levels[v];
        EXPECT_GE(level.group_count, 30);
        EXPECT_LE(level.group_count, 49);
        EXPECT_EQ(level.groups[level.group_count].phrase_count, 0) << "no phrases after the last group";
        for (int g = 0; g < level.group_count; ++g) {
            const WordGroup& group = level.groups[g];
            ASSERT_GE(group.phrase_count, 6);
            ASSERT_LE(group.phrase_count, 12);
            std::set<std::string> phrases;
            size_t length = 0;
            for (int k = 1; k <= group.phrase_count; ++k) {
                char phrase[list_line_max + 1];
                read_phrase(text.c_str(), group, k, phrase);
                std::string p = phrase;
                SCOPED_TRACE(p);
                ASSERT_TRUE(plain_words(p));
                ASSERT_GE(p.size(), 3u);
                ASSERT_LE(p.size(), 36u) << "fits the flash field";
                if (k == 1) length = p.size();
                ASSERT_EQ(p.size(), length) << "the phrases of a group have one length";
                ASSERT_EQ(word_count(p), v < 5 ? v + 1 : 1);
                phrases.insert(p);
            }
            ASSERT_EQ(phrases.size(), static_cast<size_t>(group.phrase_count)) << "no phrase twice in a group";
        }
    }
}

class ShippedListDrill : public DrillTest {
protected:
    void SetUp() override {
        DrillTest::SetUp();
        install_word_list(shipped_word_list());
    }
};

TEST_F(ShippedListDrill, RunsAtEveryLevel) {
    random_seed(99);
    for (int level = 1; level <= word_levels; ++level) {
        SCOPED_TRACE(level);
        player.frames.clear();
        player.at_key.clear();
        digit(level);
        space();
        run_drill_until_keys_run_out();
        // The phrase shown during the flash wait is one of the five choices.
        ASSERT_GE(player.frames.size(), 2u);
        const Frame& flashed = player.frames[player.frames.size() - 2];
        std::set<std::string> choices;
        for (int row = 13; row <= 17; ++row) {
            std::string choice = row_text(row, 23, 36);
            choice.erase(choice.find_last_not_of(' ') + 1);
            EXPECT_EQ(word_count(choice), level < 6 ? level : 1) << choice;
            choices.insert(choice);
        }
        EXPECT_EQ(choices.size(), 5u);
        std::string shown = shown_row(flashed.cells, 14, 1, 80);
        bool found = false;
        for (const std::string& choice : choices) found |= shown.find(" " + choice + " ") != std::string::npos;
        EXPECT_TRUE(found) << shown;
        EXPECT_FALSE(shows(shown_last(), "no usable words"));
        clear_screen_cells();
    }
}

}  // namespace
