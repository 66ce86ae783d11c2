/*
 * Checks the word list parser on small texts. Lines of one or two characters are markers: one
 * starting with '#' opens the next level, and any other closes the group being read. Every other
 * line, empty ones too, is a phrase of that group. describe turns the parsed levels into one
 * string and levels_of builds the expected one, so each case compares a single line. ParsedList
 * keeps the text beside its levels because read_phrase reads a group back from that same text.
 */
#include "recognition/word_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A level as "closed groups' phrase counts +phrases of the group being read",
// levels separated by " | ": "5 6 +0 | +0 | ...".
std::string describe(const WordLevel (&levels)[word_levels]) {
    // Slot groups[group_count] is the group still being read, after the closed ones; "2 3 +1" is a
    // level with closed groups of 2 and 3 phrases and one phrase in its open group.
    std::string out;
    for (int v = 0; v < word_levels; ++v) {
        const WordLevel& level = levels[v];
        if (v) out += " | ";
        for (int g = 0; g < level.group_count; ++g) out += std::to_string(level.groups[g].phrase_count) + " ";
        out += "+" + std::to_string(level.groups[level.group_count].phrase_count);
    }
    return out;
}

// The expected description with the levels not given left empty.
std::string levels_of(std::vector<std::string> given) {
    while (given.size() < word_levels) given.push_back("+0");
    std::string out;
    for (size_t v = 0; v < given.size(); ++v) out += (v ? " | " : "") + given[v];
    return out;
}

// Gives count lines, prefix1 to prefixN, each ending with a line feed.
std::string lines(int count, const std::string& prefix) {
    std::string out;
    for (int i = 1; i <= count; ++i) out += prefix + std::to_string(i) + "\n";
    return out;
}

struct ParsedList {
    std::string text;
    WordLevel levels[word_levels];
    explicit ParsedList(std::string source) : text(std::move(source)) { parse_word_list(text.c_str(), levels); }
    std::string phrase(int level, int group, int k) {
        char dest[list_line_max + 1];
        read_phrase(text.c_str(), levels[level].groups[group], k, dest);
        return dest;
    }
};

TEST(CopyListLine, StopsAtLineFeedEndOfTextOrMaximum) {
    struct Case {
        const char* from;
        uint8_t max;
        const char* copied;
    } cases[] = {
        {"abc\ndef", 80, "abc"}, {"abc", 80, "abc"}, {"\nabc", 80, ""}, {"", 80, ""}, {"abcdef\n", 4, "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        char dest[81];
        // Filling dest with 'z' first makes a missing terminator show in the string comparison.
        std::memset(dest, 'z', sizeof dest);
        // The return value is the number of characters copied: "abcdef\n" with a maximum of 4
        // gives 4 and stops before the line feed.
        EXPECT_EQ(copy_list_line(c.from, dest, c.max), std::strlen(c.copied));
        EXPECT_STREQ(dest, c.copied);
    }
}

TEST(ParseWordList, MarkersGroupEndsAndPhrases) {
    struct Case {
        const char* name;
        std::string text;
        std::string levels;
    } cases[] = {
        {"groups and an unclosed tail", "#\naaa\nbbb\n-\nccc\nddd\neee\n.\nfff\n", levels_of({"2 3 +1"})},
        {"markers of one and two characters", "##\naaa\n--\n#x\nbbb\nab\nccc\n", levels_of({"1 +0", "1 +1"})},
        {"an empty line is a phrase", "#\n\naaa\n-\n", levels_of({"2 +0"})},
        {"a marker closes nothing", "#\naaa\nbbb\n#\nccc\n-\n", levels_of({"+2", "1 +0"})},
        {"lines before the first marker are ignored", "aaa\n-\n\n-\n#\nbbb\n-\n", levels_of({"1 +0"})},
        {"a last line without a line feed", "#\naaa\nbbb\n-", levels_of({"2 +0"})},
        {"a last phrase without a line feed", "#\naaa\n-\nbbb", levels_of({"1 +1"})},
        {"a seventh marker ends the list",
         "#\naa1\n-\n#\naa2\n-\n#\naa3\n-\n#\naa4\n-\n#\naa5\n-\n#\naa6\n-\n#\naa7\n-\naa8\n-\n",
         levels_of({"1 +0", "1 +0", "1 +0", "1 +0", "1 +0", "1 +0"})},
        {"phrases beyond the 50th of a group are not counted", "#\n" + lines(60, "aa") + "-\n", levels_of({"50 +0"})},
        {"a line over 80 characters is one phrase, whatever its tail",
         "#\n" + std::string(81, 'x') + "#\n" + std::string(80, 'y') + "ab\naaa\n-\n", levels_of({"3 +0"})},
        {"no text", "", levels_of({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParsedList list(c.text);
        EXPECT_EQ(describe(list.levels), c.levels);
    }
}

TEST(ParseWordList, ALevelHoldsAtMost49ClosedGroups) {
    std::string text = "#\n";
    // Level 0 gets fifty-five one-phrase groups: groups 1 to 49 close, and the six phrases group50
    // to group55 land in the open group, as checked below.
    for (int g = 1; g <= 55; ++g) text += "group" + std::to_string(g) + "\n-\n";
    text += "#\nbbb\n-\n";
    ParsedList list(text);
    EXPECT_EQ(list.levels[0].group_count, 49);
    EXPECT_EQ(list.phrase(0, 48, 1), "group49");
    // The group-end lines beyond the 49th are passed over: what follows is
    // counted into the group being read, which is never drawn.
    EXPECT_EQ(list.levels[0].groups[49].phrase_count, 6);
    EXPECT_EQ(list.levels[1].group_count, 1) << "the next level is read as usual";
    EXPECT_EQ(list.phrase(1, 0, 1), "bbb");
}

TEST(ReadPhrase, ReadsTheKthLineOfAGroup) {
    // The first group's second line is empty and is still a phrase. The 85-character line comes
    // back cut to 80, yet the next phrase is still found. Of 60 lines, the 50th can still be read,
    // and the last phrase has no line feed.
    ParsedList list("#\nfirst\n\nthird\n-\n" + std::string(85, 'x') + "\nafter long\n-\n" + lines(60, "pp") +
                    "-\nlast");
    struct Case {
        int level, group, k;
        std::string phrase;
    } cases[] = {
        {0, 0, 1, "first"},      {0, 0, 2, ""},      {0, 0, 3, "third"}, {0, 1, 1, std::string(80, 'x')},
        {0, 1, 2, "after long"}, {0, 2, 50, "pp50"}, {0, 3, 1, "last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        EXPECT_EQ(list.phrase(c.level, c.group, c.k), c.phrase);
    }
}

}  // namespace
