#pragma once
// The entry point of liblorivane-icu.so, the module that holds every use of
// ICU: what a character without a code-page-437 glyph of its own becomes.
// utf8_cp437_module.cpp loads the module and finds this function by name.

#include <cstddef>

extern "C" {
// Writes what `cp` becomes (a letter without its accents, nothing for a
// combining mark, '?' for anything else) into `out`, which has room for
// `room` bytes, and returns its length: at most `room` and at most the
// length of the character's UTF-8 form.
size_t lorivane_icu_cp437_for(char32_t cp, char* out, size_t room);
}

// The name the loader asks the module for.
constexpr const char* icu_module_entry_point = "lorivane_icu_cp437_for";
