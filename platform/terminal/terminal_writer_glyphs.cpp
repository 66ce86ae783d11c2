/*
 * Maps every code-page-437 byte to the bytes sent for it. For a UTF-8 terminal each byte becomes
 * the UTF-8 of its Unicode character; with a font test, code points the font lacks fall back
 * through nearest_font_glyph to a listed similar shape, then to the single box line of the same
 * course, then to an ASCII character. For a terminal without UTF-8, each byte starts as an ASCII
 * character, and listed characters take the acsc character for their VT100 letter and are marked
 * alternate. default_glyphs builds the plain UTF-8 set once and shares it.
 */
#include "platform/terminal/terminal_writer_glyphs.h"

#include "encoding/cp437.h"

namespace {
// The VT100 line-drawing letter for the course of a box line: corners,
// tees and crossings, single, double and mixed alike.
struct LineLetter {
    uint8_t ch;
    char letter;
};
// Each course lists its single line first; single_line takes the first match, so it depends on
// this order.
constexpr LineLetter line_letters[] = {
    {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'},  // ─ ═ │ ║
    {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},  // ┌ ╔ ╒ ╓
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB7, 'k'}, {0xB8, 'k'},  // ┐ ╗ ╖ ╕
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD3, 'm'}, {0xD4, 'm'},  // └ ╚ ╙ ╘
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBD, 'j'}, {0xBE, 'j'},  // ┘ ╝ ╜ ╛
    {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},  // ├ ╠ ╞ ╟
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},  // ┤ ╣ ╡ ╢
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},  // ┴ ╩ ╧ ╨
    {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},  // ┬ ╦ ╤ ╥
    {0xC5, 'n'}, {0xCE, 'n'}, {0xD7, 'n'}, {0xD8, 'n'},  // ┼ ╬ ╫ ╪
};

// Other characters the alternate set may have, best letter first.
struct AlternateLetters {
    uint8_t ch;
    const char* letters;
};
// Letters are tried in order, and the first one the terminal has is kept; for example, 0xB0 falls
// back to 'a' only when acsc lacks 'h'.
constexpr AlternateLetters other_letters[] = {
    {0xB0, "ha"}, {0xB1, "a"}, {0xB2, "0a"}, {0xDB, "0"},  // ░ ▒ ▓ █
    {0xF8, "f"},  {0xF1, "g"}, {0xF3, "y"},  {0xF2, "z"},  // ° ± ≤ ≥
    {0xE3, "{"},  {0x9C, "}"}, {0xF9, "~"},  {0xFA, "~"},  // π £ ∙ ·
    {0x07, "~"},  {0x04, "`"}, {0x1B, ","},  {0x1A, "+"},  // • ♦ ← →
    {0x18, "-"},  {0x19, "."}, {0xFE, "0"},                // ↑ ↓ ■
};

// Shapes to try, in order, when a font lacks a glyph.
struct SimilarGlyphs {
    char32_t wanted;
    char32_t similar[3];
};
// Unused slots of similar are zero, and nearest_font_glyph skips them.
constexpr SimilarGlyphs similar_glyphs[] = {
    {U'▀', {U'▔', U'¯', U'█'}},
    {U'▄', {U'▁', U'▂', U'█'}},
    {U'▌', {U'▍', U'▎', U'█'}},
    {U'▐', {U'▕', U'█'}},
    {U'∙', {U'·', U'•'}},
    {U'•', {U'∙', U'·'}},
    {U'■', {U'▪', U'█'}},
    {U'░', {U'▒', U'▓'}},
    {U'▒', {U'░', U'▓'}},
    {U'▓', {U'▒', U'█'}},
    {U'█', {U'▓', U'▒'}},
    {U'⌐', {U'¬'}},
    {U'≡', {U'='}},
    {U'√', {U'v'}},
    {U'ⁿ', {U'n'}},
};

char line_letter(uint8_t ch) {
    for (const LineLetter& l : line_letters)
        if (l.ch == ch) return l.letter;
    return 0;
}

// The single line of a letter's course: ─ for q, ┌ for l, and so on.
uint8_t single_line(char letter) {
    for (const LineLetter& l : line_letters)
        if (l.letter == letter) return l.ch;  // the single line comes first
    return 0;
}

// What the terminal takes for a line-drawing letter, 0 when it has none.
char acs_char(const std::string& acsc, char letter) {
    // Walks acsc two bytes at a time, comparing only the letter positions; a trailing odd byte is
    // ignored.
    for (size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (acsc[i] == letter) return acsc[i + 1];
    return 0;
}

std::string utf8_of(char32_t cp) {
    std::string s;
    append_utf8(s, cp);
    return s;
}
}  // namespace

char32_t nearest_font_glyph(char32_t wanted, const std::function<bool(char32_t)>& font_has) {
    if (font_has(wanted)) return wanted;
    for (const SimilarGlyphs& s : similar_glyphs) {
        if (s.wanted != wanted) continue;
        for (char32_t cp : s.similar)
            if (cp && font_has(cp)) return cp;
    }
    // A box line with no listed shape falls back to the single line of its course; for example, ╔
    // (letter 'l') falls back to ┌.
    int ch = unicode_to_cp437(wanted);
    if (ch >= 0) {
        if (char letter = line_letter(static_cast<uint8_t>(ch))) {
            char32_t single = cp437_to_unicode(single_line(letter));
            if (font_has(single)) return single;
        }
    }
    return 0;
}

GlyphSet utf8_glyphs(const std::function<bool(char32_t)>& font_has) {
    GlyphSet set;
    for (int ch = 0; ch < 256; ++ch) {
        char32_t cp = cp437_to_unicode(static_cast<uint8_t>(ch));
        // Only code points at or above U+0080 are tested against the font, so ASCII code points
        // are always sent as themselves.
        if (font_has && cp >= 0x80) {
            char32_t near = nearest_font_glyph(cp, font_has);
            set.bytes[ch] = near ? utf8_of(near) : std::string(1, cp437_ascii_stand_in(static_cast<uint8_t>(ch)));
        } else {
            set.bytes[ch] = utf8_of(cp);
        }
    }
    return set;
}

GlyphSet ascii_glyphs(const std::string& acsc) {
    GlyphSet set;
    for (int ch = 0; ch < 256; ++ch) set.bytes[ch] = std::string(1, cp437_ascii_stand_in(static_cast<uint8_t>(ch)));
    auto use = [&](uint8_t ch, char letter) {
        char c = acs_char(acsc, letter);
        // The first letter that succeeds wins: line_letters are tried before other_letters, and a
        // character already marked alternate is left alone.
        if (c == 0 || set.alternate[ch]) return;
        set.bytes[ch] = std::string(1, c);
        set.alternate[ch] = true;
    };
    for (const LineLetter& l : line_letters) use(l.ch, l.letter);
    for (const AlternateLetters& a : other_letters)
        for (const char* letter = a.letters; *letter; ++letter) use(a.ch, *letter);
    return set;
}

const GlyphSet& default_glyphs() {
    // Built once, on the first call, with no font test.
    static const GlyphSet set = utf8_glyphs();
    return set;
}
