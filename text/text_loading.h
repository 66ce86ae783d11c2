#pragma once
// Reading text files and turning them into the program's formatted text.

#include <cstdint>

#include "text/text_document.h"

// The file's bytes as read in text mode (every CR removed, ending before the
// first Ctrl-Z) followed by a NUL; none when it cannot be read, or when it
// is too large for 32-bit sizes. A text in UTF-8 (valid, with at least one
// multi-byte sequence) comes back converted to code page 437; any other text
// is taken as code-page-437 bytes. Throws QuitRequest when the user asks the
// program to end during the read.
TextBlock read_text_file(const char* path);

// What the counting pass returns for a text whose formatted block (size + 1)
// or line count would not fit in 32 bits; never a real size.
constexpr uint32_t text_too_large = UINT32_MAX;

// Counting pass when target is null; fill pass otherwise (target holds at
// least size + 1 bytes). Returns the formatted size without the NUL.
uint32_t format_plain_text(const char* source, char* target, int32_t* line_count = nullptr);
uint32_t format_magazine_text(const char* source, char* target, int32_t* line_count = nullptr);

// Load, format and make the current TextDocument; none on failure, with the
// TextDocument unchanged, as it also is when a QuitRequest ends the load.
TextBlock load_plain_text(const char* path);
TextBlock load_magazine_text(const char* path);
