#pragma once
// Markdown's pipe tables, which the Markdown library reads as a paragraph:
// a header line, a delimiter line ("| --- | :-: |") and rows, each with
// cells between "|".

#include <string_view>

#include "importer/document.h"

// When the paragraph `text` (lines separated by `line_break`) is a pipe
// table, fills `rows` (the header first) and returns true.
bool read_pipe_table(std::string_view text, char line_break, TableRows& rows);
