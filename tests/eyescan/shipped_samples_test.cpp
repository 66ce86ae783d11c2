// The texts to scan shipped in data/samples load whole with their formatter
// and fit the drill's 80-column window; each magazine text has a layout of its
// own, and together they show every layout code: a centred title, a byline,
// an indented quotation and a table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "support/test_support.h"
#include "text/line_index.h"
#include "text/text_loading.h"

namespace {
namespace fs = std::filesystem;

fs::path samples_dir() { return fs::path(LORIVANE_SOURCE_DATA_DIR) / "samples"; }

struct Sample {
    const char* name;
    TextBlock (*load)(const char*);
};

void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }

std::string test_name(const ::testing::TestParamInfo<Sample>& info) {
    std::string name = info.param.name;
    return name.replace(name.find('.'), 1, "_");
}

const Sample plain_samples[] = {
    {"SAMPLE.ASC", load_plain_text},
    {"GARDEN.ASC", load_plain_text},
    {"RIVER.ASC", load_plain_text},
    {"STARS.ASC", load_plain_text},
    {"BAKERY.ASC", load_plain_text},
    {"MUSEUM.ASC", load_plain_text},
    {"ISLAND.ASC", load_plain_text},
    {"STATION.ASC", load_plain_text},
    {"AUTUMN.ASC", load_plain_text},
    {"FARM.ASC", load_plain_text},
    {"HARBOUR.ASC", load_plain_text},
    {"TRAINS.ASC", load_plain_text},
    {"CASTLE.ASC", load_plain_text},
    {"POND.ASC", load_plain_text},
};
const Sample magazine_samples[] = {
    {"SAMPLE.TXT", load_magazine_text},
    {"MARKET.TXT", load_magazine_text},
    {"WEATHER.TXT", load_magazine_text},
    {"LETTERS.TXT", load_magazine_text},
    {"FESTIVAL.TXT", load_magazine_text},
    {"BIRDBOX.TXT", load_magazine_text},
};

class ShippedSample : public ScriptedTest, public ::testing::WithParamInterface<Sample> {
protected:
    fs::path path() const { return samples_dir() / GetParam().name; }
};

TEST_P(ShippedSample, LoadsAsPrintableLinesThatFitTheWindow) {
    const std::string source = file_bytes(path());
    ASSERT_FALSE(source.empty()) << path();
    for (char c : source) ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << int(c);

    TextBlock text = GetParam().load(path().c_str());
    ASSERT_TRUE(text);
    EXPECT_GE(text_document.indexed_lines, 40u);
    EXPECT_LE(text_document.indexed_lines, 400u);
    for (uint32_t k = 0; k < text_document.indexed_lines; ++k)
        EXPECT_LE(line_index.line_lengths[k], 80) << "line " << k;
}

INSTANTIATE_TEST_SUITE_P(Plain, ShippedSample, ::testing::ValuesIn(plain_samples), test_name);
INSTANTIATE_TEST_SUITE_P(Magazine, ShippedSample, ::testing::ValuesIn(magazine_samples), test_name);

class ShippedMagazineSample : public ShippedSample {};

bool is_word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// A lone code character would silently swallow the byte after it; a doubled
// one stands only where a reader expects the character itself, never glued to
// a word or a number ("~~60" shows a measured value as "~60").
TEST_P(ShippedMagazineSample, CodeCharactersStandOnlyAsCodesOrApartFromWords) {
    const std::string source = file_bytes(path());
    char shown_before = '\n';  // the character the reader sees before a code, if any
    for (size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        if (c != '^' && c != '|' && c != '~') {
            shown_before = c;
            continue;
        }
        ASSERT_LT(i + 1, source.size());
        char next = source[i + 1];
        bool known = c == '^' ? std::string("CRF^").find(next) != std::string::npos : next == c;
        EXPECT_TRUE(known) << "at byte " << i;
        if (next == c) {
            EXPECT_FALSE(is_word_character(shown_before)) << "at byte " << i;
            EXPECT_FALSE(i + 2 < source.size() && is_word_character(source[i + 2])) << "at byte " << i;
        }
        shown_before = next == c ? c : '\n';
        ++i;
    }
}

// The title is centred on the first line, and a table's column rules stand in
// the same columns on every row.
TEST_P(ShippedMagazineSample, CentresItsTitleAndAlignsItsTables) {
    const std::vector<std::string> source = lines_of(file_bytes(path()));
    ASSERT_GE(source.size(), 4u);
    EXPECT_EQ(source[0].substr(0, 2), "^C");

    TextBlock text = GetParam().load(path().c_str());
    ASSERT_TRUE(text);
    std::vector<size_t> rules;  // where the current table's "|" stand
    bool in_table = false;
    for (const std::string& line : lines_of(text.get())) {
        std::vector<size_t> here;
        for (size_t at = line.find('|'); at != std::string::npos; at = line.find('|', at + 1)) here.push_back(at);
        if (in_table && !here.empty()) {
            EXPECT_EQ(here, rules) << line;
        }
        in_table = !here.empty();
        rules = here;
    }
}

INSTANTIATE_TEST_SUITE_P(Samples, ShippedMagazineSample, ::testing::ValuesIn(magazine_samples), test_name);

struct MagazineLayouts {
    bool byline = false;
    size_t longest_quotation = 0, longest_table = 0;
    std::set<std::string> codes;
};

MagazineLayouts layouts_of_every_magazine_text() {
    MagazineLayouts found;
    for (const Sample& sample : magazine_samples) {
        const std::vector<std::string> source = lines_of(file_bytes(samples_dir() / sample.name));
        size_t quotation = 0, table = 0;
        for (size_t k = 0; k < source.size(); ++k) {
            const std::string& line = source[k];
            found.byline = found.byline || (k > 0 && k < 4 && line.substr(0, 2) == "^R");
            quotation = line.substr(0, 2) == "^F" ? quotation + 1 : 0;
            table = line.find("||") != std::string::npos ? table + 1 : 0;
            found.longest_quotation = std::max(found.longest_quotation, quotation);
            found.longest_table = std::max(found.longest_table, table);
            for (const char* code : {"^C", "^R", "^F", "^^", "||", "~~"})
                if (line.find(code) != std::string::npos) found.codes.insert(code);
        }
    }
    return found;
}

// Each text lays itself out its own way; together they show a byline under
// the title, a quotation of several indented lines, a table, and every code.
TEST(ShippedMagazineSamples, TogetherShowEveryLayout) {
    const MagazineLayouts found = layouts_of_every_magazine_text();
    EXPECT_TRUE(found.byline);
    EXPECT_GE(found.longest_quotation, 3u);
    EXPECT_GE(found.longest_table, 3u);
    EXPECT_EQ(found.codes, (std::set<std::string>{"^C", "^R", "^F", "^^", "||", "~~"}));
}

TEST(ShippedSamples, TheTablesNameEveryTextToScanInTheFolder) {
    std::set<std::string> listed;
    for (const Sample& s : plain_samples) listed.insert(s.name);
    for (const Sample& s : magazine_samples) listed.insert(s.name);
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(samples_dir())) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".ASC" || extension == ".TXT") found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(found, listed);
}

}  // namespace
