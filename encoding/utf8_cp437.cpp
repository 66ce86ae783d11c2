#include "encoding/utf8_cp437.h"

#include <cstdint>

#include "encoding/cp437.h"
#include "encoding/utf8_cp437_module.h"

// What each character becomes: its glyph or ASCII form where this file
// knows one; otherwise the decisions (decompositions, transliteration of
// letters that have none) come from ICU, through the module that holds it.
// utf8_text.cpp asks once for each character a text holds.

namespace {
// ---------------------------------------------------------------- mapping

struct Typographic {
    char32_t cp;
    const char* ascii;  // "" drops the character
};

// Punctuation that word processors and web pages put in place of plain
// ASCII, and characters that take no room on the line.
constexpr Typographic typographic_table[] = {
    {0x2018, "'"},  {0x2019, "'"},  {0x201A, "'"},  {0x201B, "'"},   {0x2032, "'"}, {0x201C, "\""}, {0x201D, "\""},
    {0x201E, "\""}, {0x201F, "\""}, {0x2033, "\""}, {0x2010, "-"},   {0x2011, "-"}, {0x2012, "-"},  {0x2013, "-"},
    {0x2014, "-"},  {0x2015, "-"},  {0x2212, "-"},  {0x2026, "..."}, {0x00A0, " "}, {0x2007, " "},  {0x202F, " "},
    {0x2000, " "},  {0x2001, " "},  {0x2002, " "},  {0x2003, " "},   {0x2004, " "}, {0x2005, " "},  {0x2006, " "},
    {0x2008, " "},  {0x2009, " "},  {0x200A, " "},  {0x00AD, ""},    {0x200B, ""},  {0x200C, ""},   {0x200D, ""},
    {0x2060, ""},   {0xFEFF, ""},
};

const Typographic* typographic(char32_t cp) {
    for (const Typographic& t : typographic_table)
        if (t.cp == cp) return &t;
    return nullptr;
}

// Codes that the loaders give a meaning (end of text, tab, line end, Ctrl-Z):
// a character whose glyph sits there must not turn into that byte.
bool is_reserved_code(int code) { return code == 0x00 || code == 0x09 || code == 0x0A || code == 0x0D || code == 0x1A; }
}  // namespace

std::string cp437_for_code_point(char32_t cp) {
    if (const Typographic* t = typographic(cp)) return t->ascii;
    int code = unicode_to_cp437(cp);
    if (code >= 0 && !is_reserved_code(code)) return std::string(1, static_cast<char>(code));
    // ASCII that gets here is a control code, neither a letter nor a mark:
    // no need to load ICU to hear that.
    if (cp < 0x80) return "?";
    return cp437_through_icu_module(cp);
}

std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
    return out;
}
