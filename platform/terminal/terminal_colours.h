#pragma once
// PC text attributes as terminal colours. The PC numbers its eight base
// colours blue-green-red (1 blue, 4 red, 6 brown), ANSI red-green-blue, and
// a terminal's first 16 colours follow its theme, so on 256-colour terminals
// each PC colour takes the palette entry nearest the standard VGA colour.

#include <cstdint>
#include <string>

enum class ColourDepth : uint8_t {
    none,       // monochrome: bold, underline and reverse video only
    eight,      // 8 colours, bright foregrounds through bold
    sixteen,    // 8 colours plus 8 bright ones
    full256,    // the 256-colour palette
    direct,     // any RGB colour: the VGA colours exactly
    vga_eight,  // 8 colours plus bold whose palette is the PC's (the Linux console)
};

// The ANSI colour number (0..7) of a PC base colour (0..7).
int pc_to_ansi(int pc_colour);

// The 256-colour palette entry nearest the VGA colour of a PC colour (0..15).
int pc_to_xterm256(int pc_colour);

// The colours a PC attribute shows as on a terminal of 8 or 16 colours:
// `fg` 0..15 (8..15 the bright ones, through bold on 8 colours), `bg` 0..7.
// Such terminals' palettes are not the PC's (brown is missing, light grey
// is nearly white), so each pair is chosen to stay as readable as on the PC.
struct AnsiPair {
    int fg, bg;
    bool operator==(const AnsiPair&) const = default;
};
AnsiPair readable_pair(int pc_fg, int pc_bg);

// The SGR state of the terminal as the writer last set it.
struct SgrState {
    int fg = -1;  // terminal colour code last sent; -1: unknown
    int bg = -1;
    int bold = -1;
    int underline = -1;
    int reverse = -1;
};

// Appends the shortest SGR sequence that moves the terminal from `state` to
// attribute `attr` (blink bit already resolved by the caller); nothing when
// the state already shows it.
void append_attribute(std::string& out, uint8_t attr, ColourDepth depth, SgrState& state);
