#pragma once
// The magazine format: alignment codes and escaped characters.
// The two passes of its formatter.

#include <cstdint>

#include "text/text_formats.h"

// Counting pass.
FormatCount count_magazine_text(const char* source);

// Fill pass, after the counting pass over the same source: writes the
// formatted text and its NUL into `target`, which holds at least
// count.size + 1 bytes. Returns the bytes written before the NUL.
uint64_t fill_magazine_text(const char* source, const FormatCount& count, char* target);
