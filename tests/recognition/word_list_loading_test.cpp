/*
 * Checks how load_word_list finds and reads WORDS.RCG: the current directory is tried before the
 * data directory, and CR LF line ends are stored as plain line feeds. With no file, the text and
 * every level are cleared, and a one-line message names the file and the data directory. Each test
 * gets its own temporary directories, and TearDown clears the global list so no test sees
 * another's.
 */
#include <gtest/gtest.h>

#include "platform/files/data_files.h"
#include "recognition/word_list.h"
#include "support/test_support.h"
#include "word_list_fixture.h"

namespace {

// Runs with a scripted backend (the loader shows its boxes), in a temporary
// current directory, with one data directory of the test's own.
class WordListLoading : public ScriptedTest {
protected:
    IsolatedDirectories places;
    const TempDir& cwd_dir = places.cwd_dir;
    const TempDir& data_dir = places.data_dir;

    // The word list is global state, so clearing it here keeps one test's loaded list from
    // reaching the next.
    void TearDown() override {
        reset_word_list();
        ScriptedTest::TearDown();
    }

    // Reads phrase k of a group, counting from 1, from the loaded text into a buffer of one line
    // plus its terminator.
    static std::string phrase(int level, int group, int k) {
        char dest[list_line_max + 1];
        read_phrase(word_list.list_text.get(), word_list.levels[level].groups[group], k, dest);
        return dest;
    }
};

std::string with_crlf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

TEST_F(WordListLoading, CrLfLineEndsGiveTheSameList) {
    cwd_dir.write("WORDS.RCG", with_crlf(fixture_word_list));
    load_word_list();
    ASSERT_TRUE(word_list.list_text);
    // The stored text equals the line-feed fixture, so every CR was dropped while loading.
    EXPECT_STREQ(word_list.list_text.get(), fixture_word_list);
    for (int v = 0; v < word_levels; ++v) {
        EXPECT_EQ(word_list.levels[v].group_count, 2);
        EXPECT_EQ(word_list.levels[v].groups[0].phrase_count, 5);
    }
    // Level 0's second group has six lines, bolt to boon, so k 6 is its last; level 5's second
    // group ends at its fifth, mrvdn.
    EXPECT_EQ(phrase(0, 1, 6), "boon");
    EXPECT_EQ(phrase(5, 1, 5), "mrvdn");
}

TEST_F(WordListLoading, TheCurrentDirectoryComesFirst) {
    cwd_dir.write("WORDS.RCG", "#\nfrom here\n-\n");
    data_dir.write("WORDS.RCG", "#\nfrom data\n-\n");
    load_word_list();
    EXPECT_EQ(phrase(0, 0, 1), "from here");
}

TEST_F(WordListLoading, TheDataDirectoryIsTheFallback) {
    data_dir.write("WORDS.RCG", "#\nfrom data\n-\n");
    load_word_list();
    EXPECT_EQ(phrase(0, 0, 1), "from data");
}

TEST_F(WordListLoading, NoFileLeavesNoTextAndEmptyLevels) {
    install_word_list(fixture_word_list);  // from an earlier run
    load_word_list();
    EXPECT_FALSE(word_list.list_text);
    for (const WordLevel& level : word_list.levels) EXPECT_EQ(level.group_count, 0);
    std::string message = word_list_missing_message();
    EXPECT_NE(message.find("WORDS.RCG"), std::string::npos) << message;
    EXPECT_NE(message.find("."), std::string::npos) << message;
    EXPECT_NE(message.find(data_dir.path()), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
}

}  // namespace
