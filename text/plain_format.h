#pragma once
// Plain text: a TAB becomes 8 spaces, a NUL ends the text.
// The two passes of its formatter.

#include <cstdint>

#include "text/text_formats.h"

// Counting pass.
FormatCount count_plain_text(const char* source);

// Fill pass, after the counting pass over the same source: writes the
// formatted text and its NUL into `target`, which holds at least
// count.size + 1 bytes. Returns the bytes written before the NUL.
uint64_t fill_plain_text(const char* source, const FormatCount& count, char* target);
