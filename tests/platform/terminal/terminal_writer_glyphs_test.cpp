/*
 * Checks how CP437 codes become output bytes. ascii_glyphs builds, from a string of character
 * pairs, a GlyphSet giving each of the 256 codes its bytes and whether they need the alternate
 * character set; shapes without an alternate-set letter get ASCII. nearest_font_glyph picks the
 * closest shape a font has, or 0, and utf8_glyphs uses it to build a UTF-8 set.
 */
#include <gtest/gtest.h>

#include <set>

#include "encoding/cp437.h"
#include "platform/terminal/terminal_writer_glyphs.h"

namespace {
// Each pair maps a line-set letter to the letter this terminal uses for it. Here every letter maps
// to itself.
const std::string xterm_acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
}  // namespace

TEST(TerminalGlyphs, AlternateSetForLinesAndBlocksItHasAsciiForTheRest) {
    struct Case {
        uint8_t ch;
        const char* bytes;
        bool alternate;
    };
    const Case cases[] = {
        {0xC4, "q", true}, {0xBA, "x", true},  {0xC9, "l", true},  {0xBC, "j", true},
        {0xD8, "n", true}, {0xB1, "a", true},  {0xB0, "a", true},  // ░: xterm has no 'h', the checkerboard stands in
        {0xF8, "f", true}, {0xF9, "~", true},  {0xDB, "#", false}, {0xDF, "#", false},  // █ ▀: no '0' in this set
        {'A', "A", false}, {0x01, "@", false},
    };
    GlyphSet set = ascii_glyphs(xterm_acsc);
    for (const Case& c : cases) {
        EXPECT_EQ(set.bytes[c.ch], c.bytes) << std::hex << int(c.ch);
        EXPECT_EQ(set.alternate[c.ch], c.alternate) << std::hex << int(c.ch);
    }
    // A terminal's own letters are used, and without any set all is ASCII.
    EXPECT_EQ(ascii_glyphs("0E").bytes[0xDB], "E");
    GlyphSet none = ascii_glyphs("");
    for (int ch = 0; ch < 256; ++ch) EXPECT_FALSE(none.alternate[ch]);
    EXPECT_EQ(none.bytes[0xC9], "+");
}

TEST(TerminalGlyphs, NearestGlyphAConsoleFontHas) {
    const std::set<char32_t> font = {U'█', U'·', U'─', U'│', U'┌', U'▒', U'¬'};
    auto has = [&](char32_t cp) { return font.count(cp) != 0; };
    struct Case {
        char32_t wanted, shown;
    };
    const Case cases[] = {
        {U'█', U'█'}, {U'▀', U'█'}, {U'▄', U'█'}, {U'▌', U'█'}, {U'▐', U'█'}, {U'∙', U'·'},
        {U'═', U'─'}, {U'║', U'│'}, {U'╔', U'┌'}, {U'▓', U'▒'}, {U'⌐', U'¬'}, {U'☺', 0},
    };
    // Half blocks fall back to the full block, double lines to single lines, and dark shade to
    // medium shade. ☺ has no near shape, so 0 comes back.
    for (const Case& c : cases) EXPECT_EQ(nearest_font_glyph(c.wanted, has), c.shown) << std::hex << uint32_t{c.wanted};

    GlyphSet set = utf8_glyphs(has);
    EXPECT_EQ(set.bytes[0xDF], "\xe2\x96\x88") << "▀ as █";
    EXPECT_EQ(set.bytes[0x01], std::string(1, cp437_ascii_stand_in(0x01))) << "☺ has no shape near it";
    EXPECT_EQ(set.bytes['A'], "A");
}
