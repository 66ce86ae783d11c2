// The sample texts shipped in data/samples load whole and fit the drill's
// 80-column window; the magazine sample uses every layout code.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/test_support.h"
#include "text/line_index.h"
#include "text/text_loading.h"

namespace {

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Sample {
    const char* name;
    TextBlock (*load)(const char*);
};

void PrintTo(const Sample& s, std::ostream* os) { *os << s.name; }

class ShippedSample : public ScriptedTest, public ::testing::WithParamInterface<Sample> {};

TEST_P(ShippedSample, LoadsAsPrintableLinesThatFitTheWindow) {
    const std::string path = std::string(LORIVANE_SOURCE_DATA_DIR) + "/samples/" + GetParam().name;
    const std::string source = file_bytes(path);
    ASSERT_FALSE(source.empty()) << path;
    for (char c : source) ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << int(c);

    TextBlock text = GetParam().load(path.c_str());
    ASSERT_TRUE(text);
    EXPECT_GE(text_document.indexed_lines, 45u);
    EXPECT_LE(text_document.indexed_lines, 80u);
    for (uint32_t k = 0; k < text_document.indexed_lines; ++k)
        EXPECT_LE(line_index.line_lengths[k], 80) << "line " << k;
}

INSTANTIATE_TEST_SUITE_P(Samples, ShippedSample,
                         ::testing::Values(Sample{"SAMPLE.ASC", load_plain_text}, Sample{"SAMPLE.TXT", load_magazine_text}),
                         [](const auto& info) { return std::string(info.param.name).substr(7); });

TEST(ShippedMagazineSample, UsesEveryLayoutCodeAndNoStrayCodeCharacter) {
    const std::string source = file_bytes(std::string(LORIVANE_SOURCE_DATA_DIR) + "/samples/SAMPLE.TXT");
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

}  // namespace
