/*
 * Turns plain-text bytes into a Document. decode_text drops a UTF-8 byte-order mark and keeps
 * UTF-8 as it is. Other bytes are converted with iconv from CP1252, falling back to ISO-8859-1,
 * and every CR LF or lone CR becomes LF. read_plain_text then collects runs of non-blank lines
 * between blank ones and passes each run to add_paragraphs, which either joins it into one
 * paragraph or keeps each line apart, as hand_wrapped decides.
 */
#include "importer/text_input.h"

#include <iconv.h>

#include <vector>

#include "encoding/utf8_cp437.h"

namespace {
bool convert_to_utf8(const char* encoding, std::string_view bytes, std::string& out) {
    iconv_t converter = iconv_open("UTF-8", encoding);
    // When iconv does not know the encoding, `out` holds the bytes unchanged and false is
    // returned.
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        out = std::string(bytes);
        return false;
    }
    // Three output bytes per input byte, as the comment below relies on.
    out.assign(bytes.size() * 3, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t in_left = bytes.size();
    char* target = out.data();
    size_t out_left = out.size();
    // Every byte is a character of at most three UTF-8 bytes, so one call
    // converts everything it can.
    const size_t result = iconv(converter, &in, &in_left, &target, &out_left);
    iconv_close(converter);
    // Shrinks `out` to the bytes that iconv actually wrote.
    out.resize(out.size() - out_left);
    // Success requires both that iconv reported no error and that it consumed all input. A byte
    // with no character in the encoding stops the conversion and gives false.
    return result != static_cast<size_t>(-1) && in_left == 0;
}

// Longer lines than a screen row mean the text was not wrapped by hand.
constexpr size_t hand_wrapped_width = 80;

// Windows-1252 where every byte is one of its characters: a Latin-1 text
// from Windows has its quotes, dashes and euro sign at 0x80-0x9F, which
// Latin-1 leaves to control characters. Else Latin-1.
std::string latin1_to_utf8(std::string_view bytes) {
    std::string out;
    if (convert_to_utf8("CP1252", bytes, out)) return out;
    // Latin-1 has a character for every byte, so this conversion's result is not checked.
    convert_to_utf8("ISO-8859-1", bytes, out);
    return out;
}

std::string unified_line_ends(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR followed by LF is dropped and a lone CR becomes LF, so "a\r\r\nb" becomes "a\n\nb".
        if (text[i] != '\r') {
            out += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            out += '\n';
        }
    }
    return out;
}

size_t columns_of(std::string_view utf8) {
    size_t columns = 0;
    // Counts every byte that is not a UTF-8 continuation byte, one column per code point, so "é"
    // (C3 A9) counts as 1.
    for (char c : utf8) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\f\v") == std::string_view::npos; }

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // An empty text gives no lines, and a final "\n" adds no empty last line.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool hand_wrapped(const std::vector<std::string_view>& group) {
    // The last line of a group is never measured, so two lines whose second is 200 columns wide
    // are still joined.
    for (size_t i = 0; i + 1 < group.size(); ++i)
        if (columns_of(group[i]) > hand_wrapped_width) return false;
    return true;
}

void add_paragraphs(Document& document, const std::vector<std::string_view>& group) {
    if (!hand_wrapped(group)) {
        for (std::string_view line : group) add_block(document, BlockKind::paragraph, tidy_block_text(line));
        return;
    }
    std::string joined;
    for (std::string_view line : group) {
        joined += line;
        // Lines are joined with a space after each one.
        joined += ' ';
    }
    add_block(document, BlockKind::paragraph, tidy_block_text(joined));
}
}  // namespace

std::string decode_text(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    const std::string utf8 = looks_like_utf8(bytes) ? std::string(bytes) : latin1_to_utf8(bytes);
    return unified_line_ends(utf8);
}

Document read_plain_text(std::string_view utf8) {
    Document document;
    std::vector<std::string_view> group;
    for (std::string_view line : split_lines(utf8)) {
        if (!is_blank(line)) {
            group.push_back(line);
            continue;
        }
        // A blank line closes the current group; successive blank lines pass an empty group.
        add_paragraphs(document, group);
        group.clear();
    }
    // Flushes the last group, since the text need not end with a blank line.
    add_paragraphs(document, group);
    return document;
}
