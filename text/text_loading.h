#pragma once
// Loading a text file as the current text: read, formatted, indexed.

#include "text/text_document.h"

// Load, format and make the current TextDocument; none on failure, with the
// TextDocument unchanged, as it also is when a QuitRequest ends the load.
TextBlock load_plain_text(const char* path);
TextBlock load_magazine_text(const char* path);
