#include "importer/document.h"

namespace {
// An em dash (U+2014) or a horizontal bar (U+2015).
bool is_word_dash(std::string_view text) { return text.starts_with("\xE2\x80\x94") || text.starts_with("\xE2\x80\x95"); }

bool is_space_or_control(unsigned char c) { return c <= ' ' || c == 0x7F; }

// Spaces beyond ASCII (no-break, fixed-width, ideographic) that code page 437
// shows as a plain space anyway, and signs with no width at all (soft hyphen,
// zero-width space and joiners, word joiner, byte order mark). Books pad
// title pages with paragraphs of nothing but these; read as letters they
// would make blank lines, even the first line of the file.
constexpr std::string_view wide_spaces[] = {
    "\xC2\xA0",     "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};
constexpr std::string_view zero_width_signs[] = {
    "\xC2\xAD", "\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D", "\xE2\x81\xA0", "\xEF\xBB\xBF",
};

// The byte length of the sign of `signs` that `text` starts with, or 0.
size_t sign_at(std::string_view text, const auto& signs) {
    if (static_cast<unsigned char>(text.front()) < 0xC2) return 0;
    for (std::string_view sign : signs)
        if (text.starts_with(sign)) return sign.size();
    return 0;
}

void trim_end(std::string& text, char c) {
    while (!text.empty() && text.back() == c) text.pop_back();
}
}  // namespace

std::string tidy_block_text(std::string_view text) {
    std::string out;
    bool space_due = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const unsigned char u = static_cast<unsigned char>(c);
        if (is_word_dash(text.substr(i))) {
            // Between words an em dash reads as a pause: " - ", never a
            // hyphen that glues the words together.
            if (!out.empty() && out.back() != '\n') out += ' ';
            out += '-';
            space_due = true;
            i += 2;
        } else if (const size_t space = sign_at(text.substr(i), wide_spaces)) {
            space_due = !out.empty() && out.back() != '\n';
            i += space - 1;
        } else if (const size_t nothing = sign_at(text.substr(i), zero_width_signs)) {
            i += nothing - 1;
        } else if (c == '\n') {
            trim_end(out, ' ');
            if (!out.empty()) out += '\n';
            space_due = false;
        } else if (is_space_or_control(u)) {
            space_due = !out.empty() && out.back() != '\n';
        } else {
            if (space_due) out += ' ';
            space_due = false;
            out += c;
        }
    }
    trim_end(out, '\n');
    return out;
}

std::string tidy_code_text(std::string_view text) {
    std::string out;
    size_t column = 0;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n') {
            trim_end(out, ' ');
            out += '\n';
            column = 0;
        } else if (c == '\t') {
            do {
                out += ' ';
            } while (++column % 8 != 0);
        } else if (!is_space_or_control(u) || c == ' ') {
            out += c;
            // Only the first byte of a UTF-8 sequence takes a column.
            if ((u & 0xC0) != 0x80) ++column;
        }
    }
    trim_end(out, ' ');
    trim_end(out, '\n');
    const size_t first = out.find_first_not_of('\n');
    return first == std::string::npos ? std::string() : out.substr(first);
}

Block make_block(BlockKind kind, std::string text) {
    Block block;
    block.kind = kind;
    block.text = std::move(text);
    return block;
}

void add_block(Document& document, BlockKind kind, std::string text) {
    if (!text.empty()) document.push_back(make_block(kind, std::move(text)));
}

void add_list_item(Document& document, std::string text, size_t level, size_t marker) {
    if (text.size() <= marker) return;
    Block item = make_block(BlockKind::list_item, std::move(text));
    item.level = level;
    item.marker = marker;
    document.push_back(std::move(item));
}

void add_table(Document& document, TableRows rows) {
    for (const auto& row : rows)
        for (const std::string& cell : row)
            if (!cell.empty()) {
                Block table = make_block(BlockKind::table, {});
                table.rows = std::move(rows);
                document.push_back(std::move(table));
                return;
            }
}

void mark_list_start(Document& document, size_t first) {
    if (first < document.size() && document[first].kind == BlockKind::list_item) document[first].opens_list = true;
}
