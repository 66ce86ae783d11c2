/*
 * Tests format_magazine_text through run_formatter, which also checks that its counting and
 * filling passes agree. A table pins each code by example. Then output and line count are compared
 * with reference_magazine_text over every short text built from the bytes the format reacts to.
 * The same comparison runs over random texts under each byte kernel table, so the wide escape
 * scans are covered too.
 */
#include <random>
#include <string>

#include "format_helpers.h"
#include "magazine_reference.h"
#include "support/each_byte_kernels.h"
#include "text/text_formats.h"

namespace {
using namespace std::string_literals;

// lines is the count the formatter reports, one more than the line feeds left in the output.
struct MagazineCase {
    const char* name;
    std::string source;
    std::string expected;
    int32_t lines;
};

void PrintTo(const MagazineCase& c, std::ostream* os) { *os << c.name; }

class MagazineFormat : public ::testing::TestWithParam<MagazineCase> {};

TEST_P(MagazineFormat, FormatsAndCounts) {
    const MagazineCase& c = GetParam();
    Formatted out = run_formatter(format_magazine_text, c.source);
    EXPECT_EQ(out.text, c.expected);
    EXPECT_EQ(out.size, c.expected.size());
    EXPECT_EQ(out.lines, c.lines);
}

// Cycles through a to z, so any length is printable text with no code bytes.
std::string letters(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

// The padding is set by the output length of the rest, up to the next line feed left in the
// output. ^C pads by (80 - rest) / 2 and ^R by 80 - rest, never below zero, and ^F always gives 33
// spaces. So "^Cabcde" gets (80 - 5) / 2 = 37 spaces, and "ab^Ccd" gets 39 whatever came before.
// In "^C^Fab" the rest is 33 + 2 = 35, giving 22, while Centre79 through Centre81 get none.
INSTANTIATE_TEST_SUITE_P(
    Codes, MagazineFormat,
    ::testing::
        Values(MagazineCase{"Empty", "", "", 1},
               MagazineCase{"CentreFiveLetters", "^Cabcde\n", spaces(37) + "abcde\n", 2},
               MagazineCase{"RightFiveLetters", "^Rabcde\n", spaces(75) + "abcde\n", 2},
               MagazineCase{"FixedIndent", "^Fabcde\n", spaces(33) + "abcde\n", 2},
               MagazineCase{"FixedIndentWhateverFollows", "^F" + letters(100), spaces(33) + letters(100), 1},
               MagazineCase{"CentreMidLineKeepsWhatCameBefore", "ab^Ccd", "ab" + spaces(39) + "cd", 1},
               MagazineCase{"CaretCaret", "a^^b", "a^b", 1}, MagazineCase{"CaretCaretThenC", "^^C", "^C", 1},
               MagazineCase{"BarBar", "a||b", "a|b", 1}, MagazineCase{"TildeTilde", "a~~b", "a~b", 1},
               MagazineCase{"BarBeforeOtherByteDropsBoth", "a|bc", "ac", 1},
               MagazineCase{"TildeBeforeOtherByteDropsBoth", "a~bc", "ac", 1},
               MagazineCase{"BarTildeMixed", "|~~|", "", 1}, MagazineCase{"LowerCaseCodesDropped", "^c^r^fx", "x", 1},
               MagazineCase{"OtherCodeDropped", "a^Xb^1c", "abc", 1},
               MagazineCase{"CaretBeforeLineFeedJoinsLines", "ab^\ncd\n", "abcd\n", 2},
               MagazineCase{"BarBeforeLineFeedJoinsLines", "ab|\ncd", "abcd", 1},
               MagazineCase{"TabNotExpanded", "a\tb", "a\tb", 1},
               MagazineCase{"CentreOnLastLineWithoutLineFeed", "x\n^Cabc", "x\n" + spaces(38) + "abc", 2},
               MagazineCase{"CentreAtTheEnd", "ab^C", "ab" + spaces(40), 1},
               MagazineCase{"CentreBeforeLineFeed", "^C\nx", spaces(40) + "\nx", 2},
               MagazineCase{"TrailingCaretDropped", "ab^", "ab", 1},
               MagazineCase{"TrailingBarDropped", "ab\n|", "ab\n", 2},
               MagazineCase{"TrailingTildeDropped", "ab~", "ab", 1},
               MagazineCase{"CentreBeforeTrailingCaret", "^C^", spaces(40), 1},
               MagazineCase{"NulEndsTheText", "ab\0^Ccd"s, "ab", 1},
               MagazineCase{"Centre78", "^C" + letters(78), " " + letters(78), 1},
               MagazineCase{"Centre79", "^C" + letters(79), letters(79), 1},
               MagazineCase{"Centre80", "^C" + letters(80), letters(80), 1},
               MagazineCase{"Centre81", "^C" + letters(81), letters(81), 1},
               MagazineCase{"Right79", "^R" + letters(79), " " + letters(79), 1},
               MagazineCase{"Right80", "^R" + letters(80), letters(80), 1},
               MagazineCase{"Right81", "^R" + letters(81), letters(81), 1},
               MagazineCase{"RestCountsEscapesAsTheirOutput", "^Ca||b~~c\n", spaces(37) + "a|b~c\n", 2},
               MagazineCase{"RestCountsFixedIndent", "^C^Fab", spaces(22) + spaces(33) + "ab", 1},
               MagazineCase{"NestedCentre", "^Cab^Ccd", spaces(18) + "ab" + spaces(39) + "cd", 1},
               MagazineCase{"RestRunsOverJoinedLine", "^Cab^\ncd\nx", spaces(38) + "abcd\nx", 2},
               MagazineCase{"RestEndsAtLineFeed", "^Cab\n^Rxyz", spaces(39) + "ab\n" + spaces(77) + "xyz", 2},
               // Forty codes: measured directly this takes 2^40 steps.
               MagazineCase{
                   "FortyCentres",
                   [] {
                       // Each ^C measures the output of all the ^C codes after it. From the inside
                       // out, the output grows 41, 60, 70, 75, 77, 78, 79 and then stays at 79,
                       // which is 77 spaces and ab.
                       std::string s;
                       for (int i = 0; i < 40; ++i) s += "^C";
                       return s + "ab\n";
                   }(),
                   spaces(77) + "ab\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes each line feed as a backslash and n, so a failing source prints on one line.
std::string shown(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? "\\n"s : std::string(1, c);
    return out;
}

// The formatter must match the direct formatter byte for byte.
void expect_same_as_reference(const std::string& source) {
    // ASSERT rather than EXPECT, so the first mismatch becomes a fatal failure that the callers
    // see through HasFatalFailure and stop on.
    ReferenceText expected = reference_magazine_text(source.c_str());
    Formatted out = run_formatter(format_magazine_text, source);
    ASSERT_EQ(out.text, expected.text) << "source: \"" << shown(source) << "\"";
    ASSERT_EQ(out.lines, expected.lines) << "source: \"" << shown(source) << "\"";
}

TEST(MagazineFormatAgainstDirectFormatter, EveryShortText) {
    // Every text of up to 6 bytes over the bytes that matter to the format.
    const std::string alphabet = "^|~CRFa\n";
    std::string source;
    // digits is an odometer in base 8, the alphabet size, with digit 0 turning fastest; when the
    // carry runs off the last digit, every text of this length has been tried. That is 8^0 + ... +
    // 8^6 = 299593 texts, the empty one included once because length zero breaks at once.
    for (size_t length = 0; length <= 6; ++length) {
        std::vector<size_t> digits(length, 0);
        for (;;) {
            source.resize(length);
            for (size_t i = 0; i < length; ++i) source[i] = alphabet[digits[i]];
            expect_same_as_reference(source);
            if (HasFatalFailure()) return;
            size_t i = 0;
            while (i < length && ++digits[i] == alphabet.size()) digits[i++] = 0;
            if (i == length) break;
        }
    }
}

// Under every table of byte kernels the processor runs: the escape scans.
class MagazineFormatEachKernels : public ::testing::TestWithParam<const ByteKernels*> {};

TEST_P(MagazineFormatEachKernels, RandomLinesAroundTheLineWidth) {
    // The guard lives to the end of the body, so all 20000 rounds fall within its scope.
    const KernelsInUse in_use(GetParam());
    // Lines long enough to cross the 78..81 thresholds, codes in any place.
    const std::vector<std::string> pieces = {"^C",
                                             "^R",
                                             "^F",
                                             "^^",
                                             "||",
                                             "~~",
                                             "|x",
                                             "~\n",
                                             "^\n",
                                             "^c",
                                             "a",
                                             "b",
                                             "cd",
                                             "efg",
                                             "hijk",
                                             "lmnopqrst",
                                             " ",
                                             "\n",
                                             "\t",
                                             "^",
                                             "|",
                                             "~",
                                             "0123456789012345678901234567890123456789"};
    // A fixed seed makes a failing round repeat on the next run.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        std::string source;
        int aligners = 0;
        // Zero pieces is possible, so the empty source is among the rounds.
        size_t count = std::uniform_int_distribution<size_t>(0, 30)(random);
        for (size_t i = 0; i < count; ++i) {
            const std::string& piece = pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
            if (piece == "^C" || piece == "^R") {
                // A skipped piece is not replaced, so a round may hold fewer than count pieces;
                // the cap of 12 counts ^C and ^R only.
                if (aligners == 12) continue;  // keep the direct formatter fast
                ++aligners;
            }
            source += piece;
        }
        expect_same_as_reference(source);
        if (HasFatalFailure()) return;
    }
}

// One instance per kernel table from each_byte_kernels, named by byte_kernels_name.
INSTANTIATE_TEST_SUITE_P(Kernels, MagazineFormatEachKernels, each_byte_kernels(), byte_kernels_name);
}  // namespace
