#pragma once
// Laying a document out as the trainer's text formats, in code page 437.

#include <cstddef>
#include <string>
#include <string_view>

#include "importer/document.h"

// A block's UTF-8 text in code page 437, one byte per column. Characters
// whose glyph shares its code with a byte the loaders act on (NUL, tab, line
// feed, carriage return, Ctrl-Z) become "?", so a glyph can never cut or
// break the text; the block's own line breaks stay.
std::string block_cp437(std::string_view utf8);

// The plain format: blocks wrapped to `width` columns, a blank line between
// them (the items of one list follow each other directly), quotes
// indented by 4.
std::string lay_out_plain(const Document& document, size_t width);

// The magazine format: headings centred, quotes on the fixed indent, bylines
// aligned right, everything else as in the plain format, and the layout
// code characters doubled wherever the text has them.
std::string lay_out_magazine(const Document& document, size_t width);

// `line` with "^", "|" and "~" doubled, so the magazine loader shows them.
std::string escape_magazine(std::string_view line);
