/*
 * Checks how PC text attributes become terminal escape sequences. It covers the colour conversions
 * to ANSI order and to the xterm 256-colour palette, and the SGR sequence chosen at each colour
 * depth. It also checks that a shared SgrState leaves out parameters already in force. As the
 * expected sequences show, an attribute's low nibble is the foreground and its high nibble the
 * background.
 */
#include <gtest/gtest.h>

#include "platform/terminal_colours.h"

TEST(TerminalColours, PcOrderBecomesAnsiOrder) {
    const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // PC 1 blue is ANSI 4, PC 4 red is ANSI 1, brown is yellow
    for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(pc_to_ansi(pc), ansi[pc]) << "PC colour " << pc;
}

TEST(TerminalColours, NearestPaletteEntriesOfTheVgaColours) {
    // Palette entries: 16 + 36 r + 6 g + b on the levels 0,95,135,175,215,255; 232.. greys.
    const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(pc_to_xterm256(pc), expected[pc]) << "PC colour " << pc;
}

TEST(TerminalColours, SequencesPerColourDepth) {
    struct Case {
        ColourDepth depth;
        uint8_t attr;
        const char* bytes;
    };
    // At 256 colours, 0x1F gives foreground 231 (PC 15) and background 19 (PC 1), the same entries
    // the palette test expects. With 16 colours, bright foregrounds use 90 to 97. With 8,
    // intensity becomes bold (1) or normal (22). With none, reverse (7), underline (4) and bold
    // stand in, each sent alongside the off codes 27, 24 or 22.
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
        // Each case starts from a fresh state, so every parameter is sent.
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
    out.clear();
    // The same attribute again emits nothing.
    append_attribute(out, 0x1F, ColourDepth::full256, state);
    EXPECT_EQ(out, "");
    // out is still empty, so it holds only this call's output. Going from 0x1F to 0x1E changes
    // just the foreground, to 227.
    append_attribute(out, 0x1E, ColourDepth::full256, state);
    EXPECT_EQ(out, "\x1b[38;5;227m");
    out.clear();
    // Going from 0x1E to 0x7E changes just the background, from PC 1 to PC 7 (248).
    append_attribute(out, 0x7E, ColourDepth::full256, state);
    EXPECT_EQ(out, "\x1b[48;5;248m");
}
