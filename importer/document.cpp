#include "importer/document.h"

namespace {
bool is_space_or_control(unsigned char c) { return c <= ' ' || c == 0x7F; }

void trim_end(std::string& text, char c) {
    while (!text.empty() && text.back() == c) text.pop_back();
}
}  // namespace

std::string tidy_block_text(std::string_view text) {
    std::string out;
    bool space_due = false;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\n') {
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

void add_block(Document& document, BlockKind kind, std::string text) {
    if (!text.empty()) document.push_back(Block{kind, std::move(text)});
}

void mark_list_start(Document& document, size_t first) {
    if (first < document.size() && document[first].kind == BlockKind::list_item) document[first].opens_list = true;
}
