/*
 * Lays a Document out as the plain or the magazine text format. lay_out walks the blocks, puts a
 * blank line between neighbours where blank_line_between asks for one, and hands each block to the
 * chosen format's block function. Each block function converts its text with block_cp437 and wraps
 * it with wrap_words, or passes it to the list or table helper. append_lines then writes every
 * line with a prefix and a line feed, escaping magazine code characters when told to.
 */
#include "importer/layout.h"

#include <algorithm>
#include <vector>

#include "encoding/utf8_cp437.h"
#include "importer/word_wrap.h"

namespace {
// The magazine format's fixed indent, and the narrowest a quote beside it
// is wrapped to.
constexpr size_t magazine_indent = 33;
constexpr size_t narrowest_quote = 20;
constexpr size_t plain_quote_indent = 4;
constexpr size_t code_indent = 4;
constexpr size_t list_level_indent = 2;
// Deeply nested lists stop moving right where the text would get narrower
// than this.
constexpr size_t narrowest_list_text = 20;
constexpr size_t table_column_gap = 2;

bool acted_on_by_loaders(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == '\x1a'; }

struct Transliteration {
    std::string_view utf8;
    std::string_view ascii;
};

// Signs code page 437 has no glyph for, written as readers write them by hand.
constexpr Transliteration transliterations[] = {
    {"\xC2\xA9", "(c)"}, {"\xC2\xAE", "(R)"}, {"\xE2\x84\xA2", "TM"}, {"\xE2\x82\xAC", "EUR"}};

// Only a byte of 0xC2 or above can start a table entry, so ASCII and continuation bytes are copied
// without searching. The first matching entry wins, and any other sequence passes through for
// utf8_to_cp437, e.g. "\xC2\xA9 2024" becomes "(c) 2024".
std::string transliterated(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t at = 0;
    while (at < utf8.size()) {
        bool replaced = false;
        if (static_cast<unsigned char>(utf8[at]) >= 0xC2)
            for (const Transliteration& entry : transliterations)
                if (utf8.substr(at).starts_with(entry.utf8)) {
                    out += entry.ascii;
                    at += entry.utf8.size();
                    replaced = true;
                    break;
                }
        if (!replaced) out += utf8[at++];
    }
    return out;
}

void append_converted(std::string& out, std::string_view utf8) {
    // Loader bytes are replaced after conversion because the glyph a character converts to may
    // share its code with one of them.
    std::string converted = utf8_to_cp437(transliterated(utf8));
    for (char& c : converted)
        if (acted_on_by_loaders(c)) c = '?';
    out += converted;
}

// Appends each line of `lines` with `prefix` before it and a line feed after.
void append_lines(std::string& out, std::string_view lines, std::string_view prefix, bool escaped) {
    // Every line gets the prefix, an empty one included. An empty `lines` yields one line holding
    // just the prefix, and a trailing '\n' adds a last empty line. For example, "a\nb" with prefix
    // "  " gives "  a\n  b\n".
    while (true) {
        const size_t end = lines.find('\n');
        const std::string_view line = lines.substr(0, end);
        out += prefix;
        out += escaped ? escape_magazine(line) : std::string(line);
        out += '\n';
        if (end == std::string_view::npos) return;
        lines.remove_prefix(end + 1);
    }
}

// Two list items are kept apart only when the later one opens a new top-level list.
bool blank_line_between(const Block& before, const Block& after) {
    // A nested list follows its parent item directly.
    return before.kind != BlockKind::list_item || after.kind != BlockKind::list_item ||
           (after.opens_list && after.level == 0);
}

// A list item indented by its level, its lines after the first hanging
// under the text after the marker.
void append_list_item(std::string& out, const Block& block, size_t width, bool escaped) {
    const std::string text = block_cp437(block.text);
    // Clamped to the text's length so the substr calls below stay in range.
    const size_t marker = std::min(block.marker, text.size());
    // Example: width 72, marker 3 ("1. "), level 2. Here room = 49 and indent = min(4, 49) = 4, so
    // the hang is 7 spaces and the body wraps to 65. When width <= 20 + marker, room is 0 and no
    // level indent is used.
    const size_t room = width > narrowest_list_text + marker ? width - narrowest_list_text - marker : 0;
    const size_t indent = std::min(block.level * list_level_indent, room);
    const std::string hang(indent + (marker > 0 ? marker : list_level_indent), ' ');
    const std::string body = wrap_words(std::string_view(text).substr(marker), width - hang.size());
    const size_t first_end = body.find('\n');
    out += std::string(indent, ' ');
    // The marker is escaped here because append_lines escapes only the body.
    out += escaped ? escape_magazine(text.substr(0, marker)) : text.substr(0, marker);
    if (marker == 0) out += std::string(list_level_indent, ' ');
    // The first wrapped line follows the marker directly; the rest hang under the text.
    append_lines(out, std::string_view(body).substr(0, first_end), "", escaped);
    if (first_end != std::string::npos) append_lines(out, std::string_view(body).substr(first_end + 1), hang, escaped);
}

// Code page 437 is one byte per glyph, so bytes count columns.
size_t columns_of(std::string_view cp437) { return cp437.size(); }

// Rows may differ in length; the widths grow to the longest row, and a missing cell adds nothing.
std::vector<size_t> column_widths(const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size());
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], columns_of(row[i]));
    }
    return widths;
}

// A table that fits the width as aligned columns; a wider one as one
// "header: value" line per cell, its rows apart by a blank line.
void append_table(std::string& out, const Block& block, size_t width, bool escaped) {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : block.rows) {
        rows.emplace_back();
        for (const std::string& cell : row) {
            std::string text = block_cp437(cell);
            // A cell's line breaks become spaces so each row stays on one line.
            for (char& c : text)
                if (c == '\n') c = ' ';
            rows.back().push_back(std::move(text));
        }
    }
    const std::vector<size_t> widths = column_widths(rows);
    size_t total = 0;
    for (size_t w : widths) total += w + table_column_gap;
    // total counts a gap after every column, the last one too, so one gap is added back. Widths 10
    // and 20 give total 34, which fits any width of 32 or more.
    if (total <= width + table_column_gap) {
        for (const auto& row : rows) {
            std::string line;
            for (size_t i = 0; i < row.size(); ++i) {
                line += row[i];
                // No padding follows the last cell, and the trailing spaces that empty cells leave
                // are trimmed below.
                if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + table_column_gap, ' ');
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            append_lines(out, line, "", escaped);
        }
        return;
    }
    // Row 0 is the header. Each later row prints as "header: value" lines, skipping empty cells,
    // with a blank line between rows.
    const std::vector<std::string>& header = rows.front();
    for (size_t r = 1; r < rows.size(); ++r) {
        if (r > 1) out += '\n';
        for (size_t i = 0; i < rows[r].size(); ++i) {
            if (rows[r][i].empty()) continue;
            const std::string name = i < header.size() && !header[i].empty() ? header[i] + ": " : "";
            append_lines(out, wrap_words(name + rows[r][i], width), "", escaped);
        }
    }
    // A table of only its header row prints just its first cell, wrapped.
    if (rows.size() == 1) append_lines(out, wrap_words(header.empty() ? "" : header[0], width), "", escaped);
}

void lay_out_plain_block(std::string& out, const Block& block, size_t width) {
    const std::string text = block_cp437(block.text);
    if (block.kind == BlockKind::code) {
        // Code keeps its own line breaks and is never wrapped.
        append_lines(out, text, std::string(code_indent, ' '), false);
    } else if (block.kind == BlockKind::list_item) {
        append_list_item(out, block, width, false);
    } else if (block.kind == BlockKind::table) {
        append_table(out, block, width, false);
    } else if (block.kind == BlockKind::quote) {
        // The indent is taken from the width only when width exceeds 8. Width 72 wraps to 68, so
        // the indented lines still end at column 72.
        const size_t quote_width = width > plain_quote_indent * 2 ? width - plain_quote_indent : width;
        append_lines(out, wrap_words(text, quote_width), std::string(plain_quote_indent, ' '), false);
    } else {
        append_lines(out, wrap_words(text, width), "", false);
    }
}

void lay_out_magazine_block(std::string& out, const Block& block, size_t width) {
    const std::string text = block_cp437(block.text);
    switch (block.kind) {
    // The "^C", "^R" and "^F" prefixes are added unescaped, since append_lines escapes only the
    // line text.
    case BlockKind::code: append_lines(out, text, std::string(code_indent, ' '), true); break;
    case BlockKind::list_item: append_list_item(out, block, width, true); break;
    case BlockKind::table: append_table(out, block, width, true); break;
    case BlockKind::heading: append_lines(out, wrap_words(text, width), "^C", true); break;
    case BlockKind::byline: append_lines(out, wrap_words(text, width), "^R", true); break;
    case BlockKind::quote: {
        // Width 72 wraps quotes to 39 columns. Any width of 53 or less falls back to the narrowest
        // quote of 20.
        const size_t quote_width =
            width > magazine_indent + narrowest_quote ? width - magazine_indent : narrowest_quote;
        append_lines(out, wrap_words(text, quote_width), "^F", true);
        break;
    }
    default: append_lines(out, wrap_words(text, width), "", true);
    }
}

using BlockLayout = void (*)(std::string&, const Block&, size_t);

// Each block function ends its own last line with '\n', so one more '\n' between blocks makes the
// blank line.
std::string lay_out(const Document& document, size_t width, BlockLayout lay_out_block) {
    std::string out;
    for (size_t i = 0; i < document.size(); ++i) {
        if (i > 0 && blank_line_between(document[i - 1], document[i])) out += '\n';
        lay_out_block(out, document[i], width);
    }
    return out;
}
}  // namespace

// The text is split at '\n' first so the block's real line breaks survive, while append_converted
// turns any converted byte equal to '\n' into '?'.
std::string block_cp437(std::string_view utf8) {
    std::string out;
    while (true) {
        const size_t end = utf8.find('\n');
        append_converted(out, utf8.substr(0, end));
        if (end == std::string_view::npos) return out;
        out += '\n';
        utf8.remove_prefix(end + 1);
    }
}

std::string lay_out_plain(const Document& document, size_t width) {
    return lay_out(document, width, lay_out_plain_block);
}

std::string lay_out_magazine(const Document& document, size_t width) {
    return lay_out(document, width, lay_out_magazine_block);
}

// Example: "a^b|c" becomes "a^^b||c".
std::string escape_magazine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '^' || c == '|' || c == '~') out += c;
        out += c;
    }
    return out;
}
