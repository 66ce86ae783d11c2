#pragma once
// Code page 437 as the terminal shows it: every one of the 256 codes has a
// glyph, control codes included (0x01 is a smiling face, 0x7F a house), so no
// byte of the grid ever reaches the terminal as itself.

#include <cstdint>
#include <string>

// The Unicode code point of a code-page-437 character.
char32_t cp437_to_unicode(uint8_t ch);

// The code-page-437 character of a code point, or -1 when the code page has none.
int unicode_to_cp437(char32_t cp);

// Appends the UTF-8 form of a code point.
void append_utf8(std::string& out, char32_t cp);

// A printable ASCII stand-in for a code-page-437 character, for terminals
// whose locale cannot show the real glyphs.
char cp437_ascii_stand_in(uint8_t ch);
