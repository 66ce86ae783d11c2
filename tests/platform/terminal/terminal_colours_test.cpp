/*
 * Checks how PC text attributes, with the low nibble as foreground and the high nibble as
 * background, become terminal colours and SGR escape sequences at each colour depth. The palette
 * mappings pc_to_ansi and pc_to_xterm256 are checked against fixed tables. append_attribute is
 * checked on exact output bytes, and an SgrState carried between calls is checked to suppress
 * parameters that have not changed. readable_pair is checked on chosen cases and on every 8- and
 * 16-colour pair. Each pair is measured by comparing the contrast of the terminal's default
 * palette with the contrast of the PC's palette.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/terminal/terminal_colours.h"

TEST(TerminalColours, PcOrderBecomesAnsiOrder) {
    const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // PC 1 blue is ANSI 4, PC 4 red is ANSI 1, brown is yellow
    for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(pc_to_ansi(pc), ansi[pc]) << "PC colour " << pc;
}

TEST(TerminalColours, NearestPaletteEntriesOfTheVgaColours) {
    // Palette entries: 16 + 36 r + 6 g + b on the levels 0,95,135,175,215,255; 232.. greys.
    const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    // Example: PC 15, white, lies at the top level on all three channels, so it maps to 16 + 36·5
    // + 6·5 + 5 = 231, and PC 0, black, maps to 16.
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(pc_to_xterm256(pc), expected[pc]) << "PC colour " << pc;
}

TEST(TerminalColours, SequencesPerColourDepth) {
    struct Case {
        ColourDepth depth;
        uint8_t attr;
        const char* bytes;
    };
    // Attribute 0x1F is foreground 15 on background 1, giving 231 on 19 in 256 colours. At eight
    // colours the bright foreground becomes bold (1) plus 37, and normal intensity is reset with
    // 22. With no colour, the sequence is built from reverse (7/27), underline (4/24) and bold
    // (1/22): 0x70 gives reverse, foreground 1 gives underline and a bright foreground gives bold.
    const Case cases[] = {
        {ColourDepth::full256, 0x1F, "\x1b[38;5;231;48;5;19m"},
        {ColourDepth::full256, 0x67, "\x1b[38;5;248;48;5;130m"},
        {ColourDepth::sixteen, 0x1F, "\x1b[97;44m"},
        {ColourDepth::sixteen, 0x4E, "\x1b[93;41m"},
        {ColourDepth::eight, 0x1F, "\x1b[1;37;44m"},
        {ColourDepth::eight, 0x07, "\x1b[22;37;40m"},
        {ColourDepth::none, 0x70, "\x1b[7;24;22m"},
        {ColourDepth::none, 0x0F, "\x1b[27;24;1m"},
        {ColourDepth::none, 0x01, "\x1b[27;4;22m"},
    };
    for (const Case& c : cases) {
        // A fresh state for each case means nothing counts as already sent, so every expected
        // sequence is complete.
        SgrState state;
        std::string out;
        append_attribute(out, c.attr, c.depth, state);
        EXPECT_EQ(out, c.bytes) << "attribute " << std::hex << int(c.attr);
    }
}

TEST(TerminalColours, OnlyWhatChangedIsSent) {
    SgrState state;
    std::string out;
    append_attribute(out, 0x1F, ColourDepth::full256, state);
    // The first call's full sequence is discarded, so the later checks see only the difference
    // from the state.
    out.clear();
    append_attribute(out, 0x1F, ColourDepth::full256, state);
    EXPECT_EQ(out, "");
    // 0x1F to 0x1E changes only the foreground from 15 to 14, so only the 38;5 part is sent. out
    // is still empty here because the previous call appended nothing.
    append_attribute(out, 0x1E, ColourDepth::full256, state);
    EXPECT_EQ(out, "\x1b[38;5;227m");
    out.clear();
    // 0x1E to 0x7E changes only the background from 1 to 7, and the foreground stays 14.
    append_attribute(out, 0x7E, ColourDepth::full256, state);
    EXPECT_EQ(out, "\x1b[48;5;248m");
}

namespace {
// The default 16 colours of 8- and 16-colour terminals, and the PC's.
constexpr uint32_t terminal_rgb[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
                                       0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr uint32_t vga_rgb[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                  0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Linearises each 8-bit channel with the sRGB transfer curve, then weights red, green and blue by
// how bright each looks.
double luminance(uint32_t rgb) {
    auto lin = [](uint32_t v) {
        double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(rgb >> 16 & 255) + 0.7152 * lin(rgb >> 8 & 255) + 0.0722 * lin(rgb & 255);
}

// The ratio runs from 1 for equal colours up to 21 for black on white, which is 1.05 / 0.05.
double contrast(uint32_t a, uint32_t b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
}  // namespace

TEST(TerminalColours, PairsOnEightAndSixteenColours) {
    struct Case {
        const char* what;
        uint8_t attr;
        AnsiPair pair;
    };
    const Case cases[] = {
        {"light grey on blue stays", 0x17, {7, 4}},
        {"white on black stays", 0x0F, {15, 0}},
        {"brown text stays dark yellow, never bright", 0x06, {3, 0}},
        {"yellow stays bright yellow", 0x0E, {11, 0}},
        {"brown background is red, not yellow", 0x07 | 0x60, {7, 1}},
        {"white on light grey becomes dark grey", 0x7F, {8, 7}},
        {"black on light grey stays", 0x70, {0, 7}},
        {"hidden text stays hidden", 0x77, {7, 7}},
    };
    // The foreground is attr & 15 and the background is attr >> 4. For example, 0x7F gives
    // foreground 15 on background 7, which must become {8, 7}.
    for (const Case& c : cases) EXPECT_EQ(readable_pair(c.attr & 15, c.attr >> 4), c.pair) << c.what;
}

TEST(TerminalColours, EveryPairAsReadableAsOnThePcUpToAPoint) {
    // Only backgrounds 0 to 7 are covered because the pair's background must fit the eight normal
    // colours.
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            AnsiPair pair = readable_pair(fg, bg);
            ASSERT_TRUE(pair.fg >= 0 && pair.fg < 16 && pair.bg >= 0 && pair.bg < 8);
            if (fg == 6) {
                EXPECT_NE(pair.fg, 11) << "brown never bright yellow on " << bg;
            }
            // The target is capped at 2.0. A pair that the PC shows with more contrast only has to
            // reach 2.0, while a pair with less contrast, such as 7 on 7, keeps its own lower
            // ratio.
            double wanted = std::min(contrast(vga_rgb[fg], vga_rgb[bg]), 2.0);
            EXPECT_GE(contrast(terminal_rgb[pair.fg], terminal_rgb[pair.bg]), wanted - 1e-6)
                << "PC colours " << fg << " on " << bg;
        }
}

TEST(TerminalColours, SequencesOnTheirOwnPalettes) {
    struct Case {
        ColourDepth depth;
        uint8_t attr;
        const char* bytes;
    };
    const Case cases[] = {
        {ColourDepth::direct, 0x6E, "\x1b[38;2;255;255;85;48;2;170;85;0m"},
        {ColourDepth::vga_eight, 0x6F, "\x1b[1;37;43m"},  // the console's brown is brown
        {ColourDepth::eight, 0x7F, "\x1b[1;30;47m"},      // dark grey through bold
        {ColourDepth::sixteen, 0x7F, "\x1b[90;47m"},
    };
    for (const Case& c : cases) {
        SgrState state;
        std::string out;
        append_attribute(out, c.attr, c.depth, state);
        EXPECT_EQ(out, c.bytes) << "attribute " << std::hex << int(c.attr);
    }
}
