/*
 * Makes text printable in messages by walking it byte by byte. Printable ASCII is copied, and C0
 * controls and DEL are escaped as "\x" with two lowercase hex digits. Bytes from 0x80 up are
 * copied only as whole UTF-8 sequences that sequence_length accepts. A byte starting no valid
 * sequence, and both bytes of a C1 control, are escaped instead.
 */
#include "importer/shown_name.h"

namespace {
constexpr char hex_digits[] = "0123456789abcdef";

void append_escaped(std::string& out, unsigned char byte) {
    out += "\\x";
    out += hex_digits[byte >> 4];
    out += hex_digits[byte & 0xF];
}

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
size_t sequence_length(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned int code = 0;
    // Lead bytes C0 and C1 are left out because they can only start overlong forms, and F5 and
    // above because they would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid.
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // `smallest` is indexed by length and rejects overlong forms; for example E0 80 80 decodes to
    // 0, which is below 0x800. Values past U+10FFFF and the UTF-16 surrogates D800 to DFFF are
    // rejected as well.
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}
}  // namespace

std::string shown(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte == 0x7F) {
            append_escaped(out, byte);
            ++at;
            continue;
        }
        if (byte < 0x80) {
            out += text[at++];
            continue;
        }
        const size_t length = sequence_length(text.substr(at));
        // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
        const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (length == 0 || c1) {
            // A C1 control escapes both of its bytes, so C2 85 becomes "\xc2\x85". An invalid lead
            // escapes only itself, and the next byte is tried afresh.
            for (size_t i = 0; i < (c1 ? 2 : 1); ++i) append_escaped(out, static_cast<unsigned char>(text[at + i]));
            at += c1 ? 2 : 1;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
}
