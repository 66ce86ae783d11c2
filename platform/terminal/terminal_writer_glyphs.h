#pragma once
// What each code-page-437 character is sent as. A UTF-8 terminal gets the
// character's own glyph, or on a console font that lacks it the nearest one
// the font has; a terminal without UTF-8 gets lines and blocks from its
// alternate character set and ASCII stand-ins for the rest.

#include <cstdint>
#include <functional>
#include <string>

struct GlyphSet {
    std::string bytes[256];
    bool alternate[256] = {};  // sent while the alternate character set is on
};

// `font_has`, when given, tells whether the font shows a code point.
GlyphSet utf8_glyphs(const std::function<bool(char32_t)>& font_has = {});

// `acsc` is terminfo's list of pairs: a VT100 line-drawing letter and the
// character the terminal takes for it in its alternate set.
GlyphSet ascii_glyphs(const std::string& acsc);

// The nearest glyph a font has for a code point: the code point itself, a
// similar shape, or for box lines the single line of the same course. Zero
// when the font has none of them.
char32_t nearest_font_glyph(char32_t wanted, const std::function<bool(char32_t)>& font_has);

// The UTF-8 set for every code point, shared.
const GlyphSet& default_glyphs();
