// The word list shipped in data/: its format, the rules that make it a fair
// drill (look-alike groups, no word that alone tells five choices apart, no
// rude reading), and the drill on it at every level.

#include <gtest/gtest.h>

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

// Five choices from a group must never be told apart by one word alone: no
// place in the phrase may hold five different words.
std::string one_word_tells_apart_fault(const Group& group) {
    std::map<size_t, std::set<std::string>> at_place;
    for (const std::string& phrase : group) {
        std::vector<std::string> words = words_of(phrase);
        for (size_t w = 0; w < words.size(); ++w) at_place[w].insert(words[w]);
    }
    for (const auto& [place, words] : at_place)
        if (words.size() > 4) return "word " + std::to_string(place + 1) + " alone tells five choices apart";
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
        line = line.substr(0, line.find('#'));
        std::vector<std::string> words = words_of(line);
        if (words.size() == 1) entries.insert(words[0]);
        if (words.size() == 2) entries.insert(words[0] + " " + words[1]);
    }
    return entries;
}

// No blocked word, no blocked pair of neighbours; a row of letters is read
// whole, so no blocked word may hide inside it either.
std::string blocked_fault(const Group& group, const std::set<std::string>& blocked, bool letter_rows) {
    for (const std::string& phrase : group) {
        std::vector<std::string> words = words_of(phrase);
        for (size_t w = 0; w < words.size(); ++w) {
            if (blocked.count(words[w])) return phrase;
            if (w + 1 < words.size() && blocked.count(words[w] + " " + words[w + 1])) return phrase;
        }
        if (letter_rows)
            for (const std::string& entry : blocked)
                if (entry.find(' ') == std::string::npos && phrase.find(entry) != std::string::npos) return phrase;
    }
    return "";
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

// The shipped list as the program reads it: levels of groups of phrases.
std::vector<std::vector<Group>> shipped_levels() {
    static const std::string text = shipped_word_list();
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

// Each check finds the fault it is for: groups of the kind a weak list had.
TEST(WordListRules, EachCheckFindsItsFault) {
    const std::set<std::string> blocked = blocklist();
    ASSERT_TRUE(blocked.count("hole")) << "the blocklist is read from tools/";
    struct Case {
        const char* what;
        Group group;
        std::string (*fault)(const Group&, const std::set<std::string>&);
    };
    auto look = [](const Group& g, const std::set<std::string>&) { return look_alike_fault(g); };
    auto apart = [](const Group& g, const std::set<std::string>&) { return one_word_tells_apart_fault(g); };
    auto odd = [](const Group& g, const std::set<std::string>&) { return odd_one_out_fault(g); };
    auto rude = [](const Group& g, const std::set<std::string>& b) { return blocked_fault(g, b, false); };
    auto rude_row = [](const Group& g, const std::set<std::string>& b) { return blocked_fault(g, b, true); };
    const Case faulty[] = {
        {"shapes unlike", {"table", "thorn", "tiger"}, look},
        {"first letters unlike", {"cheer", "ember", "enter"}, look},
        {"a word length differs", {"see his cat", "see a cart"}, look},
        {"the same phrase twice", {"old cart", "old cart"}, look},
        {"the last word tells all", {"by the cart", "by the card", "by the cord", "by the coat", "by the comb"}, apart},
        {"the odd one out", {"pcdtzv", "pcdzrl", "phdstv"}, odd},
        {"rows of two outlines", {"bcdfg", "bcdfq", "bcdtg"}, odd},
        {"a blocked word", {"watch her hole", "watch her bell"}, rude},
        {"a blocked pair", {"find her box", "find her bag"}, rude},
        {"a blocked word inside a row", {"qhellp", "qhellq"}, rude_row},
    };
    for (const Case& c : faulty) EXPECT_NE(c.fault(c.group, blocked), "") << c.what;
    const Case sound[] = {
        {"look-alikes", {"two cards", "ten cards", "two cords", "ten cords"}, look},
        {"two places vary", {"two cards", "ten cards", "two cords", "ten cords", "two carts", "ten carts"}, apart},
        {"a grid of rows", {"bcnfg", "bcnfq", "bcmfg", "bcmfq", "bcrfg", "bcrfq"}, odd},
        {"plain words", {"shell", "shelf", "hello"}, rude},
    };
    for (const Case& c : sound) EXPECT_EQ(c.fault(c.group, blocked), "") << c.what;
}

TEST(ShippedWordList, EveryGroupKeepsTheRules) {
    const std::set<std::string> blocked = blocklist();
    const std::vector<std::vector<Group>> levels = shipped_levels();
    std::map<std::string, int> level_of;
    for (int v = 0; v < word_levels; ++v)
        for (const Group& group : levels[v]) {
            SCOPED_TRACE(testing::Message() << "level " << v + 1 << ", group of " << group[0]);
            bool rows = v == 5;
            EXPECT_EQ(rows ? odd_one_out_fault(group) : look_alike_fault(group), "");
            if (v >= 1 && v <= 4) {
                EXPECT_EQ(one_word_tells_apart_fault(group), "");
            }
            EXPECT_EQ(blocked_fault(group, blocked, rows), "");
            for (const std::string& phrase : group)
                EXPECT_TRUE(level_of.emplace(phrase, v + 1).second) << phrase << " is in two groups";
        }
}

// The word that differs is not always in the same place: each place carries
// it in at least a quarter of the groups of a level.
TEST(ShippedWordList, DifferencesSpreadOverThePhrase) {
    const std::vector<std::vector<Group>> levels = shipped_levels();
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
    const std::vector<std::vector<Group>> levels = shipped_levels();
    struct Bounds {
        int level;
        size_t shortest, longest;
    };
    const Bounds table[] = {{1, 4, 6}, {2, 6, 14}, {3, 9, 20}, {4, 12, 24}, {5, 18, 28}, {6, 5, 8}};
    for (const Bounds& b : table)
        for (const Group& group : levels[b.level - 1]) {
            EXPECT_GE(group[0].size(), b.shortest) << group[0];
            EXPECT_LE(group[0].size(), b.longest) << group[0];
        }
}

}  // namespace
