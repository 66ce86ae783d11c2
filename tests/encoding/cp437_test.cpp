#include <gtest/gtest.h>

#include <set>

#include "encoding/cp437.h"

// Control bytes map to the glyphs a PC screen draws for them, not to C0 controls. 0x00 shows a
// space, and 0xFF shows a no-break space (0xA0).
TEST(Cp437, ControlCodesAndSamplesShowTheirPcGlyphs) {
    struct Case {
        uint8_t ch;
        char32_t glyph;
    };
    const Case cases[] = {
        {0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x0A, U'◙'}, {0x18, U'↑'}, {0x19, U'↓'}, {0x1B, U'←'},
        {0x1F, U'▼'}, {0x41, U'A'}, {0x7F, U'⌂'}, {0x80, U'Ç'}, {0x9B, U'¢'}, {0xB1, U'▒'}, {0xC4, U'─'},
        {0xC9, U'╔'}, {0xDB, U'█'}, {0xE1, U'ß'}, {0xF9, U'∙'}, {0xFE, U'■'}, {0xFF, 0xA0},
    };
    for (const Case& c : cases) EXPECT_EQ(cp437_to_unicode(c.ch), c.glyph) << "code " << int(c.ch);
}

TEST(Cp437, EveryCodeHasItsOwnPrintableGlyph) {
    std::set<char32_t> seen;
    // Code 0 is left out because it shows a space, so it is not expected to be distinct or to
    // round-trip.
    for (int i = 1; i < 256; ++i) {
        char32_t cp = cp437_to_unicode(static_cast<uint8_t>(i));
        EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) << "code " << i << " maps to a control code";
        EXPECT_TRUE(seen.insert(cp).second) << "code " << i << " shares its glyph";
        // Each glyph reads back as its own code, which makes unicode_to_cp437 the inverse over
        // codes 1 to 255.
        EXPECT_EQ(unicode_to_cp437(cp), i);
    }
    EXPECT_EQ(unicode_to_cp437(U'€'), -1);
}

TEST(Cp437, Utf8EncodingOfOneTwoAndThreeByteGlyphs) {
    std::string out;
    append_utf8(out, cp437_to_unicode('A'));
    append_utf8(out, cp437_to_unicode(0x82));  // é
    append_utf8(out, cp437_to_unicode(0xB1));  // ▒
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x96\x92");
}

TEST(Cp437, StandInsArePrintableAsciiAndKeepAscii) {
    for (int i = 0; i < 256; ++i) {
        char c = cp437_ascii_stand_in(static_cast<uint8_t>(i));
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "code " << i;
        if (i >= 0x20 && i < 0x7F) {
            EXPECT_EQ(c, i);
        }
    }
    EXPECT_EQ(cp437_ascii_stand_in(0xC9), '+');
    EXPECT_EQ(cp437_ascii_stand_in(0xCD), '=');
    EXPECT_EQ(cp437_ascii_stand_in(0xB3), '|');
}
