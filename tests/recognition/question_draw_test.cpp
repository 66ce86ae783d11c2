/*
 * Tests the pieces of a question draw. scaled_random maps the generator's values onto 0..n-1.
 * shuffle_slots fills the first n slots with the numbers 1..n, probing from each draw.
 * draw_question, given a slots buffer, picks five phrases of one group and a target among them.
 * Every test reseeds the shared generator with random_seed so its draws are fixed; some first
 * assert the raw draws, so that a changed generator is reported as such and not as a wrong result.
 * The DrawQuestion fixture installs lists into the shared word_list and resets it after each test.
 */
#include "recognition/question_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/random.h"
#include "word_list_fixture.h"

namespace {

// The seed after which the generator's first value is its top, 32767.
constexpr uint32_t seed_top_first = 2433918595u;

// Seeding with seed_top_first makes the next draw the generator's top value, so each n must map
// that draw to n - 1, the last value in range; n = 0 must give 0.
TEST(ScaledRandom, TheGeneratorsTopValueGivesTheLastValueNotOnePast) {
    random_seed(seed_top_first);
    // This guards the premise of the test: with another sequence the checks below would prove
    // nothing, so the message asks for a new seed.
    ASSERT_EQ(random_next(), 32767) << "the generator changed; find a new seed";
    for (int n : {1, 2, 5, 50}) {
        SCOPED_TRACE(n);
        // Reseeding before each n makes every call see the same top draw.
        random_seed(seed_top_first);
        EXPECT_EQ(scaled_random(n), n - 1);
    }
    random_seed(seed_top_first);
    EXPECT_EQ(scaled_random(0), 0);
}

// Two thousand draws of 5 from seed 7 must all fall in 0..4 and between them hit all five values.
TEST(ScaledRandom, StaysBelowN) {
    random_seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = scaled_random(5);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 5);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(ShuffleSlots, ProbesForwardsThenFromTheStart) {
    // With seed 42 the draws of 5 are 2, 2, 2, 3, 2: 1 takes slot 2, 2 and 3
    // move on to slots 3 and 4, 4 finds 3 and 4 taken and wraps to slot 0,
    // and 5 wraps past slot 0 to slot 1.
    random_seed(42);
    // The expected slot order below rests on exactly these draws, so they are checked first.
    for (int expected : {2, 2, 2, 3, 2}) ASSERT_EQ(scaled_random(5), expected) << "the generator changed";
    random_seed(42);
    uint16_t slots[question_slots];
    // Filling with 99 makes any slot the shuffle does not write stand out.
    std::fill(std::begin(slots), std::end(slots), 99);
    shuffle_slots(slots, 5);
    // Slot i holds the number placed there, so slot 0 holding 4 is the wrap from the comment
    // above.
    EXPECT_EQ(std::vector<uint16_t>(slots, slots + 5), (std::vector<uint16_t>{4, 5, 1, 2, 3}));
    EXPECT_EQ(slots[5], 99) << "slots beyond n are left alone";
}

// For sizes 1 to 50 and three seeds, the first n slots sorted must read 1..n, so no number is
// repeated or skipped.
TEST(ShuffleSlots, YieldsEachNumberOnce) {
    for (int n : {1, 2, 5, 12, 49, 50}) {
        for (uint32_t seed : {1u, 42u, seed_top_first}) {
            SCOPED_TRACE(testing::Message() << "n=" << n << " seed=" << seed);
            random_seed(seed);
            // Zeroing the slots means an unwritten slot shows as 0, which the check rejects
            // because placed numbers start at 1.
            uint16_t slots[question_slots] = {};
            shuffle_slots(slots, n);
            std::vector<uint16_t> got(slots, slots + n);
            std::sort(got.begin(), got.end());
            for (int i = 0; i < n; ++i) ASSERT_EQ(got[i], i + 1);
        }
    }
}

class DrawQuestion : public testing::Test {
protected:
    uint16_t slots[question_slots];
    Question question;
    // The phrases of each closed group of a level.
    std::vector<std::set<std::string>> groups_of(int level) {
        // Builds one set per group, so that a draw can be tested against each group separately.
        std::vector<std::set<std::string>> groups;
        const WordLevel& l = word_list.levels[level];
        for (int g = 0; g < l.group_count; ++g) {
            groups.emplace_back();
            // Phrase indexes passed to read_phrase run from 1 to phrase_count inclusive.
            for (int k = 1; k <= l.groups[g].phrase_count; ++k) {
                char phrase[list_line_max + 1];
                read_phrase(word_list.list_text.get(), l.groups[g], k, phrase);
                groups.back().insert(phrase);
            }
        }
        return groups;
    }
    // Resetting here keeps a list installed by one test from reaching the next.
    void TearDown() override { reset_word_list(); }
};

// From seed 3, twenty rounds at every level must each give five distinct phrases, a target index
// in 0..4, and choices that all lie inside one closed group of that level.
TEST_F(DrawQuestion, FiveDifferentPhrasesOfOneGroupAndATargetAmongThem) {
    install_word_list(fixture_word_list);
    random_seed(3);
    for (int level = 0; level < word_levels; ++level)
        for (int round = 0; round < 20; ++round) {
            draw_question(word_list, level, slots, question);
            std::set<std::string> choices(std::begin(question.choices), std::end(question.choices));
            ASSERT_EQ(choices.size(), 5u);
            ASSERT_GE(question.target, 0);
            ASSERT_LT(question.target, 5);
            // std::ranges::includes needs sorted ranges, which both std::set values are.
            ASSERT_TRUE(std::ranges::any_of(groups_of(level), [&](const auto& group) {
                return std::ranges::includes(group, choices);
            })) << question.choices[0];
        }
}

TEST_F(DrawQuestion, DrawsOnlyGroupsOfAtLeastFivePhrases) {
    // After the single level marker come groups of four, five and one phrases and an unclosed
    // group of five, so only the ok group counts on level 0 and level 1 has none.
    install_word_list(
        "#\nfew1\nfew2\nfew3\nfew4\n-\nok01\nok02\nok03\nok04\nok05\n-\nfew5\n-\nopen1\nopen2\nopen3\nopen4\nopen5\n");
    EXPECT_EQ(usable_group_count(word_list.levels[0]), 1);
    EXPECT_EQ(usable_group_count(word_list.levels[1]), 0);
    random_seed(5);
    for (int round = 0; round < 50; ++round) {
        draw_question(word_list, 0, slots, question);
        // std::string(phrase, 2) keeps the first two characters, so every choice must come from
        // the ok group.
        for (const char* phrase : question.choices) ASSERT_EQ(std::string(phrase, 2), "ok");
    }
}

// One closed group of sixty phrases: over two hundred rounds, no choice may be numbered above 50.
TEST_F(DrawQuestion, PhrasesAfterTheFiftiethAreNeverOffered) {
    std::string text = "#\n";
    for (int i = 1; i <= 60; ++i) text += "phrase" + std::to_string(i) + "\n";
    install_word_list(text + "-\n");
    random_seed(11);
    for (int round = 0; round < 200; ++round) {
        draw_question(word_list, 0, slots, question);
        // phrase + 6 skips the "phrase" prefix and leaves the number for std::stoi.
        for (const char* phrase : question.choices) ASSERT_LE(std::stoi(phrase + 6), 50) << phrase;
    }
}

}  // namespace
