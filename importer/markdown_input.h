#pragma once
// Markdown sources, read with a CommonMark parser.

#include <string_view>

#include "importer/document.h"

// The blocks of a Markdown text in UTF-8. A line starting with "By " right
// after the title (the heading the text opens with) is its byline; HTML
// blocks are read as HTML. Footnote references become their numbers in
// brackets ("[1]") and the notes paragraphs after the text, each starting
// with its number.
Document read_markdown(std::string_view utf8);
