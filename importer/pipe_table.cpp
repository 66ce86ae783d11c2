/*
 * Recognises a Markdown pipe table in a paragraph's text and turns it into rows of tidied cell
 * strings. read_pipe_table splits the text into lines and accepts it only when the first line
 * holds a pipe and the second is a delimiter line with the same cell count as the first. Every
 * other line then goes through cells_of, which trims it, strips the optional outer pipes and
 * splits on '|'. Each row is padded or cut to the header's column count.
 */
#include "importer/pipe_table.h"

#include <string>
#include <vector>

namespace {
// Always returns at least one part: an empty text gives one empty part, and a trailing separator
// gives a final empty part, so "a|b|" gives "a", "b" and "".
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // When a non-blank byte was found from the front, one is also found from the back, so the
    // length never underflows.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The cells of one line: the outer pipes are optional.
std::vector<std::string_view> cells_of(std::string_view line) {
    line = trimmed(line);
    if (line.starts_with('|')) line.remove_prefix(1);
    if (line.ends_with('|')) line.remove_suffix(1);
    std::vector<std::string_view> cells = split(line, '|');
    for (std::string_view& cell : cells) cell = trimmed(cell);
    return cells;
}

bool is_delimiter_cell(std::string_view cell) {
    if (cell.starts_with(':')) cell.remove_prefix(1);
    if (cell.ends_with(':')) cell.remove_suffix(1);
    // Colons mark alignment, so "---", ":-:" and ":--" pass, while ":" and "::" leave nothing once
    // stripped and fail.
    return !cell.empty() && cell.find_first_not_of('-') == std::string_view::npos;
}

bool is_delimiter_line(std::string_view line) {
    // A line with neither a pipe nor a dash is refused before it is split.
    if (line.find('|') == std::string_view::npos && line.find('-') == std::string_view::npos) return false;
    for (std::string_view cell : cells_of(line))
        if (!is_delimiter_cell(cell)) return false;
    return true;
}
}  // namespace

bool read_pipe_table(std::string_view text, char line_break, TableRows& rows) {
    std::vector<std::string_view> lines = split(text, line_break);
    if (lines.size() < 2 || lines[0].find('|') == std::string_view::npos || !is_delimiter_line(lines[1]))
        return false;
    const size_t columns = cells_of(lines[0]).size();
    if (cells_of(lines[1]).size() != columns) return false;
    // Rows are cleared only once the table is accepted, so a false return leaves `rows` as it was.
    rows.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The delimiter line only shapes the table and is never a row.
        if (i == 1) continue;
        std::vector<std::string> row;
        for (std::string_view cell : cells_of(lines[i])) row.push_back(tidy_block_text(cell));
        // Short rows get empty cells and cells past the header's count are dropped, so every row
        // has exactly `columns` entries.
        row.resize(columns);
        rows.push_back(std::move(row));
    }
    return true;
}
