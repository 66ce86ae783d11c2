#pragma once
// Reading a text file into a block of its own.

#include "text/text_document.h"

// The file's bytes as read in text mode (every CR removed, ending before the
// first Ctrl-Z) followed by a NUL; none when it cannot be read, or when it
// is too large for 32-bit sizes. A text in UTF-8 (valid, with at least one
// multi-byte sequence) comes back converted to code page 437; any other text
// is taken as code-page-437 bytes. Throws QuitRequest when the user asks the
// program to end during the read.
TextBlock read_text_file(const char* path);
