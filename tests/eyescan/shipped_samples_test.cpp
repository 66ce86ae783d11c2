// The texts to scan shipped in data/samples load whole with their formatter
// and fit the drill's 80-column window; the magazine texts lay out a title,
// a byline, a quotation and a table with the layout codes.

#include <gtest/gtest.h>

#include <algorithm>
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
};
const Sample magazine_samples[] = {
    {"SAMPLE.TXT", load_magazine_text},
    {"MARKET.TXT", load_magazine_text},
    {"WEATHER.TXT", load_magazine_text},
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

TEST_P(ShippedMagazineSample, UsesEveryLayoutCodeAndNoStrayCodeCharacter) {
    const std::string source = file_bytes(path());
    for (const char* code : {"^C", "^R", "^F", "^^", "||", "~~"})
        EXPECT_NE(source.find(code), std::string::npos) << code;
    // A lone code character would silently swallow the byte after it.
    for (size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        if (c != '^' && c != '|' && c != '~') continue;
        ASSERT_LT(i + 1, source.size());
        char next = source[i + 1];
        bool known = c == '^' ? std::string("CRF^").find(next) != std::string::npos : next == c;
        EXPECT_TRUE(known) << "at byte " << i;
        ++i;
    }
}

// The title centred on the first line, a byline to the right just below it,
// a quotation of several indented lines, and a table whose column rules
// stand in the same columns on every row.
TEST_P(ShippedMagazineSample, LaysOutTitleBylineQuotationAndTable) {
    const std::vector<std::string> source = lines_of(file_bytes(path()));
    ASSERT_GE(source.size(), 4u);
    EXPECT_EQ(source[0].substr(0, 2), "^C");
    bool byline = false;
    for (size_t k = 1; k < 4; ++k) byline = byline || source[k].substr(0, 2) == "^R";
    EXPECT_TRUE(byline);
    size_t quotation = 0, longest_quotation = 0;
    for (const std::string& line : source) {
        quotation = line.substr(0, 2) == "^F" ? quotation + 1 : 0;
        longest_quotation = std::max(longest_quotation, quotation);
    }
    EXPECT_GE(longest_quotation, 3u);

    TextBlock text = GetParam().load(path().c_str());
    ASSERT_TRUE(text);
    size_t longest_table = 0;
    std::vector<size_t> rules;  // where the current table's "|" stand
    size_t rows = 0;
    for (const std::string& line : lines_of(text.get())) {
        std::vector<size_t> here;
        for (size_t at = line.find('|'); at != std::string::npos; at = line.find('|', at + 1)) here.push_back(at);
        if (here.empty()) {
            rows = 0;
            continue;
        }
        if (rows > 0) {
            EXPECT_EQ(here, rules) << line;
        }
        rules = here;
        longest_table = std::max(longest_table, ++rows);
    }
    EXPECT_GE(longest_table, 3u);
}

INSTANTIATE_TEST_SUITE_P(Samples, ShippedMagazineSample, ::testing::ValuesIn(magazine_samples), test_name);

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
