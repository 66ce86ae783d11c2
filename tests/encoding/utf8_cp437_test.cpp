#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "encoding/cp437.h"
#include "encoding/utf8_cp437.h"
#include "support/each_byte_kernels.h"
#include "utf8_reference.h"

namespace {
std::string utf8(char32_t cp) {
    std::string s;
    append_utf8(s, cp);
    return s;
}

std::string hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) std::snprintf(buf, sizeof buf, "%02X ", c), out += buf;
    return out;
}
}  // namespace

TEST(Utf8Detection, OnlyValidUtf8WithAMultiByteSequenceCounts) {
    struct Case {
        const char* bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"", false},
        {"plain ASCII\n", false},
        {"caf\xC3\xA9", true},
        {"\xF0\x9F\x98\x80 four bytes", true},
        {"\xEF\xBB\xBF", true},           // a byte-order mark alone
        {"caf\xE9", false},               // Latin-1
        {"\x82\x81\x9C\xC4\xDB", false},  // code page 437
        {"\xC3\xA9 then \xE9", false},    // valid start, invalid later
        {"\xC0\xAF", false},              // overlong
        {"\xE0\x80\xAF", false},          // overlong
        {"\xED\xA0\x80", false},          // surrogate
        {"\xF4\x90\x80\x80", false},      // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"ok \xE2\x80", false},  // cut short at the end
        {"\xE2\x80 x", false},   // cut short before ASCII
        {"\x80", false},         // lone continuation
    };
    for (const Case& c : cases) {
        EXPECT_EQ(looks_like_utf8(c.bytes), c.utf8) << hex(c.bytes);
        EXPECT_EQ(reference_looks_like_utf8(c.bytes), c.utf8) << hex(c.bytes);
    }
    // Long texts are checked a piece at a time: what decides may lie at any
    // place, across a piece's end too.
    for (size_t ascii : {0, 4000, 4094, 4095, 4096, 9000}) {
        const std::string before(ascii, 'a');
        for (const Case& c : cases) {
            if (!*c.bytes || std::string_view(c.bytes).starts_with("\xEF\xBB\xBF")) continue;
            const std::string text = before + c.bytes + std::string(300, 'z');
            EXPECT_EQ(looks_like_utf8(text), c.utf8) << ascii << ": " << hex(c.bytes);
            EXPECT_EQ(looks_like_utf8(before + c.bytes), c.utf8) << ascii << ": " << hex(c.bytes);
        }
    }
}

TEST(Utf8ToCp437, CharactersBecomeGlyphsAsciiOrQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* cp437;
    };
    const Case cases[] = {
        // glyphs the code page has
        {"caf\xC3\xA9", "caf\x82"},
        {"\xC3\xBC \xC2\xA3 \xC2\xBD \xC2\xB0", "\x81 \x9C \xAB \xF8"},
        {"\xE2\x94\x80\xE2\x95\x94\xE2\x96\x88\xE2\x96\x91", "\xC4\xC9\xDB\xB0"},  // box drawing, blocks
        {"\xCE\xB1\xC3\x9F", "\xE0\xE1"},                                          // alpha, sharp s
        {"\xE2\x98\xBA", "\x01"},                                                  // smiling face
        // typographic punctuation
        {"\xE2\x80\x98q\xE2\x80\x99 \xE2\x80\x9Cq\xE2\x80\x9D", "'q' \"q\""},
        {"a\xE2\x80\x93"
         "b\xE2\x80\x94"
         "c\xE2\x80\xA6",
         "a-b-c..."},
        {"no\xC2\xA0"
         "break",
         "no break"},
        {"soft\xC2\xADhy\xE2\x80\x8Bphen", "softhyphen"},
        // letters without their accents
        {"\xC5\x91\xC5\x81", "oL"},   // o with double acute, L with stroke
        {"\xC7\x98", "\x81"},         // u with diaeresis and acute keeps the diaeresis
        {"\xCE\xAC", "\xE0"},         // alpha with tonos
        {"\xEF\xAC\x81", "fi"},       // ligature
        {"\xC3\xB8\xC5\x93", "ooe"},  // o with stroke, ligature oe
        {"e\xCC\x81", "e"},           // combining acute
        // nothing close in the code page
        {"\xD0\xB6 \xE4\xB8\xAD \xF0\x9F\x98\x80 \xE2\x82\xAC", "? ? ? ?"},
        // glyphs of codes the loaders read as tab, line end, carriage return, Ctrl-Z
        {"\xE2\x97\x8B\xE2\x97\x99\xE2\x99\xAA\xE2\x86\x92", "????"},
        // the byte-order mark, only at the start
        {"\xEF\xBB\xBFhi\r\n", "hi\r\n"},
        {"a\xEF\xBB\xBF"
         "b",
         "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(utf8_to_cp437(c.utf8)), hex(c.cp437)) << c.utf8;
        EXPECT_EQ(hex(reference_utf8_to_cp437(c.utf8)), hex(c.cp437)) << c.utf8;
    }
}

TEST(Utf8ToCp437, BytesThatStartNoSequenceBecomeQuestionMarks) {
    EXPECT_EQ(utf8_to_cp437("a\xE9"
                            "b\xE2\x80"),
              "a?b??");
}

// What a typed name shows goes back to the same bytes, for every code that
// is not a line end, tab or the end of a text; 0xFF shows a no-break space,
// which reads back as a space.
TEST(Cp437ToUtf8, GlyphsReadBackAsTheirCodes) {
    EXPECT_EQ(cp437_to_utf8("caf\x82 \xC4\x01"), "caf\xC3\xA9 \xE2\x94\x80\xE2\x98\xBA");
    for (int code = 1; code < 0xFF; ++code) {
        if (code == 0x09 || code == 0x0A || code == 0x0D || code == 0x1A) continue;
        std::string byte(1, static_cast<char>(code));
        EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(byte)), byte) << "code " << code;
    }
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8("\xFF")), " ");
}

// The conversion writes into room the size of its input and relies on this.
TEST(Utf8ToCp437, NoCharacterGrowsBeyondItsUtf8Form) {
    for (char32_t cp = 0x80; cp < 0x30000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        ASSERT_LE(cp437_for_code_point(cp).size(), utf8(cp).size()) << std::hex << uint32_t(cp);
    }
}

// Long texts beyond ASCII, with every kind of sequence at every place
// within the 64-byte windows, and short ones.
std::vector<std::string> streamed_texts() {
    std::mt19937 random(1000);
    // Characters that become one byte, three ("..."), none (soft hyphen) and two ("fi").
    const char32_t characters[] = {U'\u00E9', U'\u201C', U'\u2026', U'\U0001F600',
                                   U'\u0151', U'\u00A0', U'\u00AD', U'\uFB01'};
    std::vector<std::string> texts = {"", "\xEF\xBB\xBF",
                                      "\xEF\xBB\xBF"
                                      "caf\xC3\xA9",
                                      "ab \xE2\x80\x9D"};
    for (int n = 0; n < 60; ++n) {
        std::string text = n % 2 ? "\xEF\xBB\xBF" : "";
        while (text.size() < 200 + 40u * n) {
            if (random() % 3 == 0)
                append_utf8(text, characters[random() % std::size(characters)]);
            else
                text += std::string(random() % 70, 'a' + static_cast<char>(random() % 26));
        }
        texts.push_back(text);
    }
    return texts;
}

// Under every table of byte kernels the processor runs.
class Utf8StreamEachKernels : public ::testing::TestWithParam<const ByteKernels*> {};
INSTANTIATE_TEST_SUITE_P(Kernels, Utf8StreamEachKernels, each_byte_kernels(), byte_kernels_name);

TEST_P(Utf8StreamEachKernels, PieceByPieceGivesWhatTheWholeTextGives) {
    const KernelsInUse in_use(GetParam());
    for (const std::string& text : streamed_texts()) {
        const std::string expected = hex(reference_utf8_to_cp437(text));
        for (size_t piece : {1, 2, 3, 5, 63, 64, 65, 127, 1000}) {
            Streamed streamed = stream_in_pieces(text, piece);
            ASSERT_FALSE(streamed.failed) << piece << ": " << hex(text);
            ASSERT_EQ(hex(streamed.out), expected) << piece;
            EXPECT_EQ(streamed.multi_byte, looks_like_utf8(text)) << piece;
        }
    }
}

// The stream stops at the first byte that is no UTF-8, wherever it falls,
// having converted everything before it.
TEST_P(Utf8StreamEachKernels, StopsAtTheFirstByteThatIsNoUtf8) {
    const std::string bad[] = {"\xE9", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF5\x80\x80\x80", "\xE2\x80 "};
    const KernelsInUse in_use(GetParam());
    std::mt19937 random(1001);
    for (const std::string& text : streamed_texts()) {
        if (text.size() < 10) continue;
        size_t at = random() % text.size();
        while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;  // between characters
        const std::string broken = text.substr(0, at) + bad[random() % std::size(bad)] + text.substr(at);
        const std::string expected = hex(reference_utf8_to_cp437(text.substr(0, at)));
        for (size_t piece : {1, 7, 64, 1000}) {
            Streamed streamed = stream_in_pieces(broken, piece);
            ASSERT_TRUE(streamed.failed) << piece << ": " << hex(broken);
            ASSERT_EQ(streamed.taken, at) << piece << ": " << hex(broken);
            ASSERT_EQ(hex(streamed.out), expected) << piece;
        }
    }
    // Cut short by the end of the text: nothing says it failed but the bytes left over.
    Streamed cut = stream_in_pieces("caf\xC3\xA9 \xE2\x80", 1000);
    EXPECT_TRUE(cut.failed);
    EXPECT_EQ(cut.out, "caf\x82 ");
}

// The 64-byte windows and the byte-by-byte loop agree: with ASCII around
// it, an input of fewer bytes than a window needs converts where the windows
// run to what it converts to alone. Long texts agree with the reference.
class Utf8ToCp437EachKernels : public ::testing::TestWithParam<const ByteKernels*> {};
INSTANTIATE_TEST_SUITE_P(Kernels, Utf8ToCp437EachKernels, each_byte_kernels(), byte_kernels_name);

TEST_P(Utf8ToCp437EachKernels, WindowsAgreeWithTheExactLoop) {
    const std::string after(128, 'y');
    const char alphabet[] = {'a',    '\x80', '\xBF', '\xC2', '\xC3', '\xE2',
                             '\xED', '\xF0', '\xF4', '\xF5', '\xA9', '\x9C'};
    const KernelsInUse in_use(GetParam());
    std::mt19937 random(1002);
    for (int n = 0; n < 20000; ++n) {
        const std::string before(1 + random() % 64, 'x');
        std::string short_input;
        for (int k = static_cast<int>(random() % 128); k > 0; --k)
            short_input += alphabet[random() % std::size(alphabet)];
        ASSERT_EQ(hex(utf8_to_cp437(before + short_input + after)), hex(before + utf8_to_cp437(short_input) + after))
            << hex(short_input);
    }
    for (const std::string& text : streamed_texts())
        ASSERT_EQ(hex(utf8_to_cp437(text)), hex(reference_utf8_to_cp437(text)));
}

// Every string of up to three bytes from an alphabet of sequence starts,
// continuations and ASCII, then random texts of characters from the ranges
// real texts use.
TEST(Utf8ToCp437, MatchesTheReferenceOnManyInputs) {
    const char alphabet[] = {'a',    '\n',   '\x7F', '\x80', '\x8F', '\x90', '\x9F', '\xA0', '\xBB', '\xBF', '\xC2',
                             '\xC3', '\xC5', '\xDF', '\xE0', '\xE2', '\xED', '\xEF', '\xF0', '\xF4', '\xF5'};
    std::vector<std::string> inputs = {""};
    for (size_t length = 0, from = 0; length < 3; ++length) {
        size_t to = inputs.size();
        for (size_t i = from; i < to; ++i)
            for (char c : alphabet) inputs.push_back(inputs[i] + c);
        from = to;
    }
    const char32_t ranges[][2] = {{0x20, 0x7E},     {0xA0, 0x24F},    {0x300, 0x36F},     {0x370, 0x52F},
                                  {0x1E00, 0x1EFF}, {0x2000, 0x206F}, {0x2190, 0x25FF},   {0x4E00, 0x4E40},
                                  {0xFB00, 0xFB06}, {0xFEFF, 0xFF5E}, {0x1D400, 0x1D420}, {0x1F600, 0x1F610}};
    std::mt19937 random(437);
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        for (int k = std::uniform_int_distribution<int>(1, 12)(random); k > 0; --k) {
            const auto& range = ranges[std::uniform_int_distribution<size_t>(0, std::size(ranges) - 1)(random)];
            append_utf8(text, std::uniform_int_distribution<char32_t>(range[0], range[1])(random));
        }
        inputs.push_back(text);
    }
    for (const std::string& input : inputs) {
        const bool valid = reference_looks_like_utf8(input);
        ASSERT_EQ(looks_like_utf8(input), valid) << hex(input);
        if (valid) {
            ASSERT_EQ(hex(utf8_to_cp437(input)), hex(reference_utf8_to_cp437(input))) << hex(input);
        }
    }
}
