/*
 * Turns PC text attributes into SGR sequences at the terminal's colour depth. At 256 colours, each
 * PC colour is matched through the VGA palette to the nearest xterm cube or grey entry; below
 * that, it is reordered into ANSI order. append_attribute emits only the parameters that differ
 * from its SgrState, so that state must see everything sent to the terminal.
 */
#include "platform/terminal_colours.h"

#include <climits>

namespace {
struct Rgb {
    int r, g, b;
};

constexpr Rgb vga_palette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// Entries 16..231 are a 6 x 6 x 6 cube, 232..255 a grey ramp; 0..15 are left
// out on purpose because terminals theme them.
Rgb xterm256(int index) {
    if (index >= 232) {
        int v = 8 + 10 * (index - 232);
        return {v, v, v};
    }
    static constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
    int i = index - 16;
    // The index minus 16, read in base 6, gives the red, green and blue levels: 196 gives 180,
    // which is (5,0,0), pure red.
    return {levels[i / 36], levels[(i / 6) % 6], levels[i % 6]};
}

int distance(Rgb a, Rgb b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

void add_param(std::string& params, const std::string& p) {
    if (!params.empty()) params += ';';
    params += p;
}

// Records the new value, so a second call with the same wanted value adds nothing.
void set_if_changed(std::string& params, int& current, int wanted, const std::string& code) {
    if (current == wanted) return;
    add_param(params, code);
    current = wanted;
}

std::string fg_code(int pc, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::full256: return "38;5;" + std::to_string(pc_to_xterm256(pc));
    case ColourDepth::sixteen: return std::to_string((pc & 8 ? 90 : 30) + pc_to_ansi(pc & 7));
    default: return std::to_string(30 + pc_to_ansi(pc & 7));
    }
}

std::string bg_code(int pc, ColourDepth depth) {
    if (depth == ColourDepth::full256) return "48;5;" + std::to_string(pc_to_xterm256(pc));
    return std::to_string(40 + pc_to_ansi(pc));
}
}  // namespace

int pc_to_ansi(int pc_colour) {
    // PC colours have blue in bit 0 and red in bit 2, while ANSI has red in bit 0; PC 1 (blue)
    // becomes ANSI 4.
    static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return ansi[pc_colour & 7];
}

int pc_to_xterm256(int pc_colour) {
    Rgb want = vga_palette[pc_colour & 15];
    // On a tie the lower index is kept, since only a strictly smaller distance replaces best.
    int best = 16, best_distance = INT_MAX;
    for (int i = 16; i < 256; ++i) {
        int d = distance(want, xterm256(i));
        if (d < best_distance) best = i, best_distance = d;
    }
    return best;
}

void append_attribute(std::string& out, uint8_t attr, ColourDepth depth, SgrState& state) {
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    std::string params;
    if (depth == ColourDepth::none) {
        // The monochrome display's rules: black on light grey is reverse
        // video, blue foreground is underlined, bright is bold.
        bool reverse = bg == 7 && (fg & 7) == 0;
        set_if_changed(params, state.reverse, reverse, reverse ? "7" : "27");
        set_if_changed(params, state.underline, (fg & 7) == 1, (fg & 7) == 1 ? "4" : "24");
        set_if_changed(params, state.bold, (fg & 8) != 0, fg & 8 ? "1" : "22");
    } else {
        // The fg and bg codes are remembered as the colour numbers they show.
        int fg_key = depth == ColourDepth::eight ? (fg & 7) : fg;
        // At eight colours the bright bit becomes bold and is left out of the remembered
        // foreground, so the bright and dim forms of a colour share one colour code.
        if (depth == ColourDepth::eight) set_if_changed(params, state.bold, (fg & 8) != 0, fg & 8 ? "1" : "22");
        set_if_changed(params, state.fg, fg_key, fg_code(fg, depth));
        set_if_changed(params, state.bg, bg, bg_code(bg, depth));
    }
    // Nothing differs, so nothing is sent; an empty ESC [ m would reset every attribute.
    if (params.empty()) return;
    out += "\x1b[";
    out += params;
    out += 'm';
}
