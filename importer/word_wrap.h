#pragma once
// Wrapping a paragraph at word boundaries.

#include <cstddef>
#include <string>
#include <string_view>

// Wraps code-page-437 text (one byte, one column) to lines of at most
// `width` columns, width at least 1. Spaces separate words, a run of them
// counting as one break; '\n' starts a new line wherever it stands. A word
// longer than the width starts a line of its own and is cut every `width`
// columns. Returns the lines joined by '\n', with no spaces at their ends.
std::string wrap_words(std::string_view text, size_t width);
