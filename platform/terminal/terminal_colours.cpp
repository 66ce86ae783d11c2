#include "platform/terminal/terminal_colours.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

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

// The 16 colours most 8- and 16-colour terminals show by default; pairs are
// judged by how readable they are in these.
constexpr Rgb ansi_palette[16] = {
    {0x00, 0x00, 0x00}, {0xCD, 0x00, 0x00}, {0x00, 0xCD, 0x00}, {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE}, {0xCD, 0x00, 0xCD}, {0x00, 0xCD, 0xCD}, {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

// Below this contrast ratio text is hard to read; a pair the PC shows more
// clearly than this must not fall below it.
constexpr double readable_contrast = 2.0;

// Entries 16..231 are a 6 x 6 x 6 cube, 232..255 a grey ramp; 0..15 are left
// out on purpose because terminals theme them.
Rgb xterm256(int index) {
    if (index >= 232) {
        int v = 8 + 10 * (index - 232);
        return {v, v, v};
    }
    static constexpr int levels[6] = {0, 95, 135, 175, 215, 255};
    int i = index - 16;
    return {levels[i / 36], levels[(i / 6) % 6], levels[i % 6]};
}

int distance(Rgb a, Rgb b) { return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b); }

// A distance weighted for the eye's unequal sensitivity to red, green and blue.
int perceived_distance(Rgb a, Rgb b) {
    int mean_red = (a.r + b.r) / 2;
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return ((512 + mean_red) * dr * dr >> 8) + 4 * dg * dg + ((767 - mean_red) * db * db >> 8);
}

double luminance(Rgb c) {
    auto linear = [](int v) {
        double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgb a, Rgb b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background nearest the PC's; the foreground the usual one unless it
// is too hard to read on that background, then the one nearest the PC's
// colour among those that are readable enough.
AnsiPair compute_pair(int pc_fg, int pc_bg) {
    Rgb want_fg = vga_palette[pc_fg], want_bg = vga_palette[pc_bg];
    AnsiPair pair{pc_to_ansi(pc_fg & 7) + (pc_fg & 8), 0};
    for (int b = 1; b < 8; ++b)
        if (perceived_distance(ansi_palette[b], want_bg) < perceived_distance(ansi_palette[pair.bg], want_bg))
            pair.bg = b;
    Rgb bg = ansi_palette[pair.bg];
    double needed = std::min(contrast(want_fg, want_bg), readable_contrast) - 1e-9;
    if (contrast(ansi_palette[pair.fg], bg) >= needed) return pair;
    int best = -1;
    for (int f = 0; f < 16; ++f) {
        if (contrast(ansi_palette[f], bg) < needed) continue;
        if (best < 0 || perceived_distance(ansi_palette[f], want_fg) < perceived_distance(ansi_palette[best], want_fg))
            best = f;
    }
    if (best >= 0) pair.fg = best;
    return pair;
}

void add_param(std::string& params, const std::string& p) {
    if (!params.empty()) params += ';';
    params += p;
}

void set_if_changed(std::string& params, int& current, int wanted, const std::string& code) {
    if (current == wanted) return;
    add_param(params, code);
    current = wanted;
}

std::string rgb_code(int pc) {
    Rgb c = vga_palette[pc];
    return "2;" + std::to_string(c.r) + ';' + std::to_string(c.g) + ';' + std::to_string(c.b);
}

// The foreground of an 8- or 16-colour pair (0..15; on 8 colours the bright
// half comes from bold, set by the caller).
std::string ansi_fg_code(int ansi, ColourDepth depth) {
    if (depth == ColourDepth::sixteen) return std::to_string((ansi & 8 ? 90 : 30) + (ansi & 7));
    return std::to_string(30 + (ansi & 7));
}

bool palette_is_pcs(ColourDepth depth) { return depth == ColourDepth::vga_eight; }

AnsiPair pair_for(int fg, int bg, ColourDepth depth) {
    if (palette_is_pcs(depth)) return {pc_to_ansi(fg & 7) + (fg & 8), pc_to_ansi(bg)};
    return readable_pair(fg, bg);
}
}  // namespace

int pc_to_ansi(int pc_colour) {
    static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return ansi[pc_colour & 7];
}

int pc_to_xterm256(int pc_colour) {
    Rgb want = vga_palette[pc_colour & 15];
    int best = 16, best_distance = INT_MAX;
    for (int i = 16; i < 256; ++i) {
        int d = distance(want, xterm256(i));
        if (d < best_distance) best = i, best_distance = d;
    }
    return best;
}

AnsiPair readable_pair(int pc_fg, int pc_bg) {
    static const std::array<AnsiPair, 128> pairs = [] {
        std::array<AnsiPair, 128> table{};
        for (int i = 0; i < 128; ++i) table[i] = compute_pair(i & 15, i >> 4);
        return table;
    }();
    return pairs[(pc_fg & 15) | (pc_bg & 7) << 4];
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
    } else if (depth == ColourDepth::full256) {
        // The fg and bg codes are remembered as the colour numbers they show.
        set_if_changed(params, state.fg, fg, "38;5;" + std::to_string(pc_to_xterm256(fg)));
        set_if_changed(params, state.bg, bg, "48;5;" + std::to_string(pc_to_xterm256(bg)));
    } else if (depth == ColourDepth::direct) {
        set_if_changed(params, state.fg, fg, "38;" + rgb_code(fg));
        set_if_changed(params, state.bg, bg, "48;" + rgb_code(bg));
    } else {
        AnsiPair pair = pair_for(fg, bg, depth);
        bool bold_bright = depth != ColourDepth::sixteen;
        int fg_key = bold_bright ? (pair.fg & 7) : pair.fg;
        if (bold_bright) set_if_changed(params, state.bold, (pair.fg & 8) != 0, pair.fg & 8 ? "1" : "22");
        set_if_changed(params, state.fg, fg_key, ansi_fg_code(pair.fg, depth));
        set_if_changed(params, state.bg, pair.bg, std::to_string(40 + pair.bg));
    }
    if (params.empty()) return;
    out += "\x1b[";
    out += params;
    out += 'm';
}
