#pragma once
// Plain text sources: decoding to UTF-8, and paragraphs from lines.

#include <string>
#include <string_view>

#include "importer/document.h"

// The bytes as UTF-8: kept when they are UTF-8, taken as Latin-1 otherwise.
// A byte-order mark is dropped and line ends become '\n'.
std::string decode_text(std::string_view bytes);

// Paragraphs of a plain text: blank lines separate them. Within one, lines
// of a text wrapped by hand are joined; a group with a line too long for a
// screen is one paragraph per line, as editors and web pages save them.
Document read_plain_text(std::string_view utf8);
