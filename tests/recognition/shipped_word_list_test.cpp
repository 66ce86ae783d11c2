// The word list shipped in data/: its format, the rules that make it a fair
// drill (look-alike groups, few ways per word, no rude reading), the size and
// spread that keep a day of drill from repeating itself, and the drill on it
// at every level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "drill_fixture.h"

namespace {

std::string shipped_word_list() { return file_bytes(std::string(LORIVANE_SOURCE_DATA_DIR) + "/WORDS.RCG"); }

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

// A row of the last level: lower-case letters or digits, no spaces.
bool plain_row(const std::string& row) {
    for (char c : row)
        if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) return false;
    return !row.empty();
}

TEST(ShippedWordList, PlainTextWithLineFeeds) {
    std::string text = shipped_word_list();
    ASSERT_FALSE(text.empty()) << "data/WORDS.RCG is missing";
    EXPECT_EQ(text.back(), '\n');
    for (char c : text) ASSERT_TRUE(c == '\n' || (c >= ' ' && c < 0x7F)) << "byte " << int(c);
    std::vector<std::string> lines = lines_of(text);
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
        EXPECT_LE(level.group_count, 49);
        EXPECT_EQ(level.groups[level.group_count].phrase_count, 0) << "no phrases after the last group";
        for (int g = 0; g < level.group_count; ++g) {
            const WordGroup& group = level.groups[g];
            ASSERT_GE(group.phrase_count, 6);
            ASSERT_LE(group.phrase_count, group_phrase_cap) << "no line of the group goes unused";
            std::set<std::string> phrases;
            size_t length = 0;
            for (int k = 1; k <= group.phrase_count; ++k) {
                char phrase[list_line_max + 1];
                read_phrase(text.c_str(), group, k, phrase);
                std::string p = phrase;
                SCOPED_TRACE(p);
                ASSERT_TRUE(v < 5 ? plain_words(p) : plain_row(p));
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

// ---- the rules of a fair drill, each a check that names what it found wrong

using Group = std::vector<std::string>;

std::vector<std::string> words_of(const std::string& phrase) {
    std::vector<std::string> words;
    std::istringstream in(phrase);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Which letters rise above the line (A), hang below it (D) or neither (x).
std::string outline(const std::string& word) {
    std::string shape;
    for (char c : word)
        shape += std::string("bdfhklt").find(c) != std::string::npos ? 'A'
                 : std::string("gjpqy").find(c) != std::string::npos ? 'D'
                                                                     : 'x';
    return shape;
}

int similar_letters(char c) {
    static const char* const families[] = {"ecoa", "hbk", "nmr", "iltf", "uvw", "pqgy"};
    for (int n = 0; n < 6; ++n)
        if (std::strchr(families[n], c)) return n;
    return 100 + c;  // a letter alike only to itself
}

// Same length and outline, and the same first letter or only letters of
// similar shape changed.
bool look_alike(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || outline(a) != outline(b)) return false;
    if (a[0] == b[0]) return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (similar_letters(a[i]) != similar_letters(b[i])) return false;
    return true;
}

std::string look_alike_fault(const Group& group) {
    for (size_t i = 0; i < group.size(); ++i)
        for (size_t j = i + 1; j < group.size(); ++j) {
            std::vector<std::string> a = words_of(group[i]), b = words_of(group[j]);
            if (a.size() != b.size() || group[i].size() != group[j].size() || a == b)
                return group[i] + " / " + group[j] + ": not the same shape, or the same";
            for (size_t w = 0; w < a.size(); ++w)
                if (a[w] != b[w] && !look_alike(a[w], b[w])) return a[w] + " / " + b[w] + " do not look alike";
        }
    return "";
}

// A word place may take only a few words in a group, so that reading one
// word seldom tells five choices apart: at most `most` ways at any place.
std::string too_many_ways_fault(const Group& group, size_t most) {
    std::map<size_t, std::set<std::string>> at_place;
    for (const std::string& phrase : group) {
        std::vector<std::string> words = words_of(phrase);
        for (size_t w = 0; w < words.size(); ++w) at_place[w].insert(words[w]);
    }
    for (const auto& [place, words] : at_place)
        if (words.size() > most)
            return "word " + std::to_string(place + 1) + " varies " + std::to_string(words.size()) + " ways";
    return "";
}

// Every row of letters differs from at least two others in exactly one letter.
std::string odd_one_out_fault(const Group& group) {
    for (const std::string& row : group) {
        int neighbours = 0;
        for (const std::string& other : group) {
            if (other.size() != row.size() || outline(other) != outline(row)) return other + ": another outline";
            int differences = 0;
            for (size_t i = 0; i < row.size(); ++i) differences += row[i] != other[i];
            neighbours += differences == 1;
        }
        if (neighbours < 2) return row + " is the odd one out";
    }
    return "";
}

std::set<std::string> blocklist() {
    std::ifstream file(std::string(LORIVANE_SOURCE_TOOLS_DIR) + "/word_list_blocklist.txt");
    std::set<std::string> entries;
    for (std::string line; std::getline(file, line);) {
        std::vector<std::string> words = words_of(line.substr(0, line.find('#')));
        std::string entry;
        for (const std::string& word : words) entry += (entry.empty() ? "" : " ") + word;
        if (!entry.empty()) entries.insert(entry);
    }
    return entries;
}

// No blocked word and no blocked run of two or three neighbours; a row of
// the last level is read whole, so no blocked entry may hide inside it.
std::string blocked_fault(const Group& group, const std::set<std::string>& blocked, bool rows) {
    for (const std::string& phrase : group) {
        std::vector<std::string> words = words_of(phrase);
        for (size_t w = 0; w < words.size(); ++w) {
            std::string run;
            for (size_t n = 0; n < 3 && w + n < words.size(); ++n) {
                run += (n ? " " : "") + words[w + n];
                if (blocked.count(run)) return phrase + " holds \"" + run + "\"";
            }
        }
        if (rows)
            for (const std::string& entry : blocked)
                if (entry.find(' ') == std::string::npos && phrase.find(entry) != std::string::npos)
                    return phrase + " holds \"" + entry + "\"";
    }
    return "";
}

// The words that differ between the phrases of a group.
std::set<std::string> varying_words(const Group& group) {
    std::vector<std::vector<std::string>> phrases;
    for (const std::string& phrase : group) phrases.push_back(words_of(phrase));
    std::set<std::string> varying;
    for (size_t w = 0; w < phrases[0].size(); ++w) {
        std::set<std::string> at_place;
        for (const auto& words : phrases) at_place.insert(words[w]);
        if (at_place.size() > 1) varying.insert(at_place.begin(), at_place.end());
    }
    return varying;
}

// A varying word that serves more than two groups of a level makes a day's
// drill meet the same few words again and again.
std::string word_in_many_groups_fault(const std::vector<Group>& groups) {
    std::map<std::string, int> groups_of;
    for (const Group& group : groups)
        for (const std::string& word : varying_words(group))
            if (++groups_of[word] > 2) return word + " varies in a third group";
    return "";
}

// Words without content of their own, which may fill slots freely.
const std::set<std::string> function_words = {
    "a",    "an",   "the",  "and",   "or",    "of",    "to",    "in",    "on",   "at",    "by",   "for",
    "from", "with", "near", "into",  "onto",  "over",  "under", "his",   "her",  "my",    "our",  "their",
    "its",  "this", "that", "these", "those", "some",  "same",  "other", "two",  "three", "four", "five",
    "ten",  "one",  "no",   "all",   "each",  "every", "i",     "he",    "she",  "it",    "we",   "they",
    "us",   "is",   "are",  "was",   "were",  "be",    "not",   "there", "then", "very",  "as"};

// The share of a level's word places that its 20 most frequent content words
// fill.
double top_content_share(const std::vector<Group>& groups) {
    std::map<std::string, int> count;
    int places = 0;
    for (const Group& group : groups)
        for (const std::string& phrase : group)
            for (const std::string& word : words_of(phrase)) {
                ++places;
                if (!function_words.count(word)) ++count[word];
            }
    std::vector<int> counts;
    for (const auto& [word, n] : count) counts.push_back(n);
    std::sort(counts.rbegin(), counts.rend());
    int top = 0;
    for (size_t i = 0; i < counts.size() && i < 20; ++i) top += counts[i];
    return places ? double(top) / places : 0;
}

// The share of a day's 150 questions at one level whose flashed phrase was
// flashed earlier that day, over many days, drawn by the drill's own draw.
double repeat_share(int level_index, int days) {
    int repeats = 0;
    Question question;
    uint16_t slots[question_slots];
    for (int day = 0; day < days; ++day) {
        random_seed(static_cast<uint32_t>(1000 + day));
        std::set<std::string> flashed;
        for (int q = 0; q < 150; ++q) {
            draw_question(word_list, level_index, slots, question);
            repeats += !flashed.insert(question.choices[question.target]).second;
        }
    }
    return double(repeats) / (150.0 * days);
}

struct PlacesVaried {
    int first = 0, middle = 0, last = 0;
};

PlacesVaried places_varied(const std::vector<Group>& groups) {
    PlacesVaried counts;
    for (const Group& group : groups) {
        std::vector<std::set<std::string>> at_place(words_of(group[0]).size());
        for (const std::string& phrase : group) {
            std::vector<std::string> words = words_of(phrase);
            for (size_t w = 0; w < words.size() && w < at_place.size(); ++w) at_place[w].insert(words[w]);
        }
        size_t n = at_place.size();
        bool middle = false;
        for (size_t w = 1; w + 1 < n; ++w) middle |= at_place[w].size() > 1;
        counts.first += at_place[0].size() > 1;
        counts.middle += middle;
        counts.last += at_place[n - 1].size() > 1;
    }
    return counts;
}

std::vector<std::vector<Group>> levels_of(const std::string& text) {
    WordLevel levels[word_levels];
    parse_word_list(text.c_str(), levels);
    std::vector<std::vector<Group>> result(word_levels);
    for (int v = 0; v < word_levels; ++v)
        for (int g = 0; g < levels[v].group_count; ++g) {
            Group group;
            for (int k = 1; k <= levels[v].groups[g].phrase_count; ++k) {
                char phrase[list_line_max + 1];
                read_phrase(text.c_str(), levels[v].groups[g], k, phrase);
                group.push_back(phrase);
            }
            result[v].push_back(group);
        }
    return result;
}

// The shipped list as the program reads it: levels of groups of phrases.
const std::vector<std::vector<Group>>& shipped_levels() {
    static const std::vector<std::vector<Group>> levels = levels_of(shipped_word_list());
    return levels;
}

// The most ways one word place may take: two words leave level 2 room for a
// single set before the noun, so its nouns come in larger sets.
size_t most_ways(int level) { return level == 2 ? 8 : 6; }

// Each check finds the fault it is for: groups of the kind a weak list had.
TEST(WordListRules, EachCheckFindsItsFault) {
    const std::set<std::string> blocked = blocklist();
    ASSERT_TRUE(blocked.count("hole")) << "the blocklist is read from tools/";
    ASSERT_TRUE(blocked.count("dirty books")) << "pairs are read";
    struct Case {
        const char* what;
        Group group;
        std::string (*fault)(const Group&, const std::set<std::string>&);
    };
    auto look = [](const Group& g, const std::set<std::string>&) { return look_alike_fault(g); };
    auto ways = [](const Group& g, const std::set<std::string>&) { return too_many_ways_fault(g, 6); };
    auto odd = [](const Group& g, const std::set<std::string>&) { return odd_one_out_fault(g); };
    auto rude = [](const Group& g, const std::set<std::string>& b) { return blocked_fault(g, b, false); };
    auto rude_row = [](const Group& g, const std::set<std::string>& b) { return blocked_fault(g, b, true); };
    const Case faulty[] = {
        {"shapes unlike", {"table", "thorn", "tiger"}, look},
        {"first letters unlike", {"cheer", "ember", "enter"}, look},
        {"a word length differs", {"see his cat", "see a cart"}, look},
        {"the same phrase twice", {"old cart", "old cart"}, look},
        {"the last word seven ways",
         {"by the card", "by the cart", "by the cord", "by the coat", "by the comb", "by the coal", "by the cent"},
         ways},
        {"the odd one out", {"pcdtzv", "pcdzrl", "phdstv"}, odd},
        {"rows of two outlines", {"bcdfg", "bcdfq", "bcdtg"}, odd},
        {"a blocked word", {"watch her hole", "watch her bell"}, rude},
        {"a blocked pair", {"ten dirty books", "ten dusty books"}, rude},
        {"a blocked run of three", {"took off her clothes", "took off her clocks"}, rude},
        {"a blocked word inside a row", {"qhellp", "qhellq"}, rude_row},
        {"blocked digits inside a row", {"10696", "10699"}, rude_row},
    };
    for (const Case& c : faulty) EXPECT_NE(c.fault(c.group, blocked), "") << c.what;
    const Case sound[] = {
        {"look-alikes", {"two cards", "ten cards", "two cords", "ten cords"}, look},
        {"six ways and two", {"two cards", "ten cards", "two cords", "ten cords", "two coats", "ten coats"}, ways},
        {"a grid of rows", {"bcnfg", "bcnfq", "bcmfg", "bcmfq", "bcrfg", "bcrfq"}, odd},
        {"plain words", {"shell", "shelf", "hello"}, rude},
    };
    for (const Case& c : sound) EXPECT_EQ(c.fault(c.group, blocked), "") << c.what;

    const std::vector<Group> repetitive = {
        {"dusty cards", "dirty cards"}, {"dusty carts", "dirty carts"}, {"dusty cords", "dirty cords"}};
    EXPECT_EQ(word_in_many_groups_fault(repetitive), "dirty varies in a third group");
    EXPECT_GT(top_content_share(repetitive), 0.15) << "two adjectives fill half the places";
}

TEST(WordListRules, TheDrawSimulationCountsRepeats) {
    // Two groups of six: a day of 150 questions meets almost every phrase
    // again; 49 groups of 30 leave few repeats.
    std::string small = "#1\n", large = "#1\n";
    for (int g = 0; g < 2; ++g) {
        for (int k = 0; k < 6; ++k) small += "w" + std::to_string(g) + "x" + std::to_string(k) + "\n";
        small += "-\n";
    }
    for (int g = 0; g < 49; ++g) {
        for (int k = 0; k < 30; ++k) large += "w" + std::to_string(g) + "x" + std::to_string(k) + "\n";
        large += "-\n";
    }
    install_word_list(small);
    EXPECT_GT(repeat_share(0, 5), 0.9);
    install_word_list(large);
    EXPECT_LT(repeat_share(0, 20), 0.1);
    reset_word_list();
}

TEST(ShippedWordList, EveryGroupKeepsTheRules) {
    const std::set<std::string> blocked = blocklist();
    const std::vector<std::vector<Group>>& levels = shipped_levels();
    std::map<std::string, int> level_of;
    for (int v = 0; v < word_levels; ++v)
        for (const Group& group : levels[v]) {
            SCOPED_TRACE(testing::Message() << "level " << v + 1 << ", group of " << group[0]);
            bool rows = v == 5;
            EXPECT_EQ(rows ? odd_one_out_fault(group) : look_alike_fault(group), "");
            if (v >= 1 && v <= 4) {
                EXPECT_EQ(too_many_ways_fault(group, most_ways(v + 1)), "");
            }
            EXPECT_EQ(blocked_fault(group, blocked, rows), "");
            for (const std::string& phrase : group)
                EXPECT_TRUE(level_of.emplace(phrase, v + 1).second) << phrase << " is in two groups";
        }
}

// What a day of drill at one level meets: the level's groups and pool, how
// often its words come back, and how many of 150 flashed phrases were flashed
// before. Levels 2 to 5 are frames written by hand in which every filling is
// a natural phrase; few look-alike words fit one frame, so their groups hold
// about ten to twelve phrases and their levels fall short of the format's
// room. Their
// limits are what the natural list reaches, and a list that shrinks or
// repeats more than today fails.
TEST(ShippedWordList, ADayOfDrillMeetsFewRepeats) {
    struct Limits {
        int level;
        size_t fewest_groups, fewest_phrases;
        double top_share, repeat_share;
    };
    const Limits table[] = {
        {1, 49, 1000, 1.0, 0.10}, {2, 49, 500, 0.15, 0.17}, {3, 49, 540, 0.15, 0.15},
        {4, 49, 570, 0.15, 0.16}, {5, 49, 570, 0.15, 0.16}, {6, 49, 500, 1.0, 0.10},
    };
    const std::vector<std::vector<Group>>& levels = shipped_levels();
    install_word_list(shipped_word_list());
    for (const Limits& l : table) {
        SCOPED_TRACE(testing::Message() << "level " << l.level);
        const std::vector<Group>& groups = levels[l.level - 1];
        size_t phrases = 0;
        for (const Group& group : groups) phrases += group.size();
        EXPECT_GE(phrases, l.fewest_phrases);
        EXPECT_GE(groups.size(), l.fewest_groups);
        EXPECT_LE(groups.size(), 49u) << "the format's room";
        if (l.level >= 2 && l.level <= 5) {
            EXPECT_EQ(word_in_many_groups_fault(groups), "");
            EXPECT_LE(top_content_share(groups), l.top_share);
        }
        double repeats = repeat_share(l.level - 1, 40);
        RecordProperty("level_" + std::to_string(l.level) + "_repeats_per_mille", static_cast<int>(repeats * 1000));
        EXPECT_LE(repeats, l.repeat_share);
    }
}

TEST(ShippedWordList, LevelOneGradesItsWords) {
    const std::vector<Group>& groups = shipped_levels()[0];
    std::set<size_t> lengths;
    std::set<std::string> mixed_first_letters;  // families whose letters open one group
    for (const Group& group : groups) {
        SCOPED_TRACE(group[0]);
        lengths.insert(group[0].size());
        std::set<char> firsts;
        for (const std::string& word : group) firsts.insert(word[0]);
        if (firsts.size() > 1)
            for (const char* family : {"mnr", "hbk", "ceo"})
                for (char c : firsts)
                    if (std::strchr(family, c)) mixed_first_letters.insert(family);
        bool one_apart = false;
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t j = i + 1; j < group.size(); ++j) {
                int differences = 0;
                for (size_t c = 0; c < group[i].size(); ++c) differences += group[i][c] != group[j][c];
                one_apart |= differences == 1;
            }
        EXPECT_TRUE(one_apart) << "no two words one letter apart";
    }
    EXPECT_EQ(lengths, (std::set<size_t>{4, 5, 6, 7, 8}));
    EXPECT_EQ(mixed_first_letters, (std::set<std::string>{"mnr", "hbk", "ceo"}));
}

TEST(ShippedWordList, LevelSixMixesItsRows) {
    std::set<size_t> lengths;
    int consonant_rows = 0, digit_rows = 0, spoken_rows = 0;
    for (const Group& group : shipped_levels()[5]) {
        const std::string& row = group[0];
        lengths.insert(row.size());
        bool digits = row.find_first_of("0123456789") != std::string::npos;
        bool vowels = row.find_first_of("aeiou") != std::string::npos;
        digit_rows += digits;
        spoken_rows += !digits && vowels;
        consonant_rows += !digits && !vowels;
    }
    EXPECT_EQ(lengths, (std::set<size_t>{5, 6, 7, 8}));
    EXPECT_GE(consonant_rows, 10);
    EXPECT_GE(digit_rows, 10);
    EXPECT_GE(spoken_rows, 10);
}

// The word that differs is not always in the same place: each place carries
// it in at least a quarter of the groups of a level.
TEST(ShippedWordList, DifferencesSpreadOverThePhrase) {
    const std::vector<std::vector<Group>>& levels = shipped_levels();
    for (int level = 2; level <= 5; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const std::vector<Group>& groups = levels[level - 1];
        PlacesVaried varied = places_varied(groups);
        int quarter = (static_cast<int>(groups.size()) + 3) / 4;
        EXPECT_GE(varied.first, quarter);
        EXPECT_GE(varied.last, quarter);
        if (level > 2) {
            EXPECT_GE(varied.middle, quarter);
        }
    }
}

// Harder levels: longer words, then more words, and five words still well
// inside the flash field.
TEST(ShippedWordList, LevelsGrowInLength) {
    const std::vector<std::vector<Group>>& levels = shipped_levels();
    struct Bounds {
        int level;
        size_t shortest, longest;
    };
    const Bounds table[] = {{1, 4, 8}, {2, 6, 16}, {3, 9, 22}, {4, 12, 28}, {5, 16, 32}, {6, 5, 8}};
    for (const Bounds& b : table)
        for (const Group& group : levels[b.level - 1]) {
            EXPECT_GE(group[0].size(), b.shortest) << group[0];
            EXPECT_LE(group[0].size(), b.longest) << group[0];
        }
}

}  // namespace
