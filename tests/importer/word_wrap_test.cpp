/*
 * Checks wrap_words in two ways: a table of named cases for each rule, and comparison with
 * wrap_words_reference. The comparison covers every short text over a four-character alphabet and
 * random long texts. Each case's name becomes its test name through the lambda given to the suite.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "importer/word_wrap.h"
#include "word_wrap_reference.h"

namespace {
// One table case: the name is used as the test's suffix, and expected is the full wrapped output.
struct WrapCase {
    const char* name;
    std::string text;
    size_t width;
    std::string expected;
};

class WrapWords : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapWords, BreaksAtWordBoundaries) {
    EXPECT_EQ(wrap_words(GetParam().text, GetParam().width), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WrapWords,
                         ::testing::Values(WrapCase{"Empty", "", 10, ""}, WrapCase{"FitsExactly", "ab cd", 5, "ab cd"},
                                           WrapCase{"OneColumnShort", "ab cd", 4, "ab\ncd"},
                                           WrapCase{"RunsOfSpacesAreOneBreak", "  ab    cd  ", 10, "ab cd"},
                                           WrapCase{"ForcedBreakStays", "ab\ncd", 10, "ab\ncd"},
                                           WrapCase{"ForcedBreaksMakeEmptyLines", "ab\n\ncd", 10, "ab\n\ncd"},
                                           WrapCase{"LongWordCutAtWidth", "abcdefgh", 3, "abc\ndef\ngh"},
                                           WrapCase{"LongWordStartsItsOwnLine", "x abcdef y", 3, "x\nabc\ndef\ny"},
                                           WrapCase{"WordOfWidthAfterCutEndsLine", "abcdef gh", 3, "abc\ndef\ngh"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every text of up to 8 bytes over words, spaces and line breaks, at every
// width that matters for them.
TEST(WrapWordsAgainstReference, EveryShortText) {
    // Letters for words, a space for soft breaks and a newline for forced ones.
    const std::string alphabet = "ab \n";
    for (size_t length = 0; length <= 8; ++length) {
        size_t combinations = 1;
        // There are 4^length texts of each length, so 65536 of length 8, each checked at five
        // widths.
        for (size_t i = 0; i < length; ++i) combinations *= alphabet.size();
        for (size_t n = 0; n < combinations; ++n) {
            std::string text;
            // Reads n as base-4 digits, lowest first: n = 6 at length 2 gives digits 2 then 1, so
            // the text is " b".
            for (size_t rest = n, i = 0; i < length; ++i, rest /= alphabet.size())
                text += alphabet[rest % alphabet.size()];
            for (size_t width = 1; width <= 5; ++width)
                ASSERT_EQ(wrap_words(text, width), wrap_words_reference(text, width))
                    << "text \"" << text << "\" width " << width;
        }
    }
}

TEST(WrapWordsAgainstReference, LongRandomTexts) {
    // A fixed seed makes a failing round come back the same on every run.
    std::mt19937 random(12);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const size_t length = random() % 2000;
        while (text.size() < length) {
            // Out of 20 picks: 3 give a space, 1 a newline, 1 a run of 0 to 149 'w', and the other
            // 15 the letters 'f' through 't'.
            const unsigned pick = random() % 20;
            if (pick < 3) {
                text += ' ';
            } else if (pick == 3) {
                text += '\n';
            } else if (pick == 4) {
                text += std::string(random() % 150, 'w');  // now and then a word wider than the line
            } else {
                text += static_cast<char>('a' + pick);
            }
        }
        // Widths run from 1 to 100, so runs of 'w' are often wider than the line.
        const size_t width = 1 + random() % 100;
        ASSERT_EQ(wrap_words(text, width), wrap_words_reference(text, width)) << "round " << round;
    }
}
}  // namespace
