#include "importer/layout.h"

#include "encoding/utf8_cp437.h"
#include "importer/word_wrap.h"

namespace {
// The magazine format's fixed indent, and the narrowest a quote beside it
// is wrapped to.
constexpr size_t magazine_indent = 33;
constexpr size_t narrowest_quote = 20;
constexpr size_t plain_quote_indent = 4;

bool acted_on_by_loaders(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == '\x1a'; }

void append_converted(std::string& out, std::string_view utf8) {
    std::string converted = utf8_to_cp437(utf8);
    for (char& c : converted)
        if (acted_on_by_loaders(c)) c = '?';
    out += converted;
}

// Appends each line of `lines` with `prefix` before it and a line feed after.
void append_lines(std::string& out, std::string_view lines, std::string_view prefix, bool escaped) {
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

bool blank_line_between(const Block& before, const Block& after) {
    return before.kind != BlockKind::list_item || after.kind != BlockKind::list_item || after.opens_list;
}

void lay_out_plain_block(std::string& out, const Block& block, size_t width) {
    const std::string text = block_cp437(block.text);
    if (block.kind == BlockKind::code) {
        append_lines(out, text, "", false);
    } else if (block.kind == BlockKind::quote) {
        const size_t quote_width = width > plain_quote_indent * 2 ? width - plain_quote_indent : width;
        append_lines(out, wrap_words(text, quote_width), std::string(plain_quote_indent, ' '), false);
    } else {
        append_lines(out, wrap_words(text, width), "", false);
    }
}

void lay_out_magazine_block(std::string& out, const Block& block, size_t width) {
    const std::string text = block_cp437(block.text);
    switch (block.kind) {
    case BlockKind::code: append_lines(out, text, "", true); break;
    case BlockKind::heading: append_lines(out, wrap_words(text, width), "^C", true); break;
    case BlockKind::byline: append_lines(out, wrap_words(text, width), "^R", true); break;
    case BlockKind::quote: {
        const size_t quote_width =
            width > magazine_indent + narrowest_quote ? width - magazine_indent : narrowest_quote;
        append_lines(out, wrap_words(text, quote_width), "^F", true);
        break;
    }
    default: append_lines(out, wrap_words(text, width), "", true);
    }
}

using BlockLayout = void (*)(std::string&, const Block&, size_t);

std::string lay_out(const Document& document, size_t width, BlockLayout lay_out_block) {
    std::string out;
    for (size_t i = 0; i < document.size(); ++i) {
        if (i > 0 && blank_line_between(document[i - 1], document[i])) out += '\n';
        lay_out_block(out, document[i], width);
    }
    return out;
}
}  // namespace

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

std::string escape_magazine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '^' || c == '|' || c == '~') out += c;
        out += c;
    }
    return out;
}
