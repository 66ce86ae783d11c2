/*
 * Checks format_plain_text through run_formatter against a table of cases. Each case gives a
 * source, the exact expected text and the line count, and the reported size must equal the
 * expected text's length.
 */
#include <string>

#include "format_helpers.h"
#include "text/text_formats.h"

namespace {
struct PlainCase {
    const char* name;
    std::string source;
    std::string expected;
    int32_t lines;
};

// Lets gtest print the case's name in failure messages in place of a dump of its bytes.
void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

class PlainFormat : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainFormat, FormatsAndCounts) {
    const PlainCase& c = GetParam();
    Formatted out = run_formatter(format_plain_text, c.source);
    EXPECT_EQ(out.text, c.expected);
    EXPECT_EQ(out.size, c.expected.size());
    EXPECT_EQ(out.lines, c.lines);
}

using namespace std::string_literals;

// Line counts start at 1 and add one per line feed, so "\n\n\n" counts 4. The "s" literal keeps
// the embedded NUL, so that the formatter, not the string's constructor, is what stops at it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainFormat,
    ::testing::Values(
        PlainCase{"Empty", "", "", 1}, PlainCase{"TwoLettersAndLineFeed", "ab\n", "ab\n", 2},
        PlainCase{"TwoLettersNoLineFeed", "ab", "ab", 1},
        PlainCase{"TabIsEightSpacesWhateverTheColumn", "a\tb", "a" + spaces(8) + "b", 1},
        PlainCase{"TabAfterSevenLetters", "abcdefg\tx\n\ty", "abcdefg" + spaces(8) + "x\n" + spaces(8) + "y", 2},
        PlainCase{"ControlCharactersAndHighBytesKept", "\x01\x1b[\x7f\xb1\xff", "\x01\x1b[\x7f\xb1\xff", 1},
        PlainCase{"MagazineCodesAreOrdinaryBytes", "^C||~~^", "^C||~~^", 1},
        PlainCase{"NulEndsTheText", "ab\ncd\0ef\n"s, "ab\ncd", 2}, PlainCase{"EmptyLines", "\n\n\n", "\n\n\n", 4}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
