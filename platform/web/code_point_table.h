#pragma once
// What each code point becomes in code page 437, as a table: the browser
// build carries no ICU (its data alone would outweigh the program), so the
// native build computes cp437_for_code_point for every code point once and
// the browser build looks the answers up.

#include <cstddef>

struct CodePointText {
    char32_t cp;
    const char* text;  // "" drops the character
};

// Every code point whose text is not "?", in rising order. Made by
// make_code_point_table; compiled only into the browser build.
extern const CodePointText code_point_table[];
extern const size_t code_point_table_size;
