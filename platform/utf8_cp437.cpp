#include "platform/utf8_cp437.h"

#include "platform/cp437.h"

namespace {
// Decodes one sequence at text[i]; -1 when it is not valid UTF-8.
long decode(std::string_view text, size_t& i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size() + (extra == 0)) return -1;
    long cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return cp;
}
}  // namespace

bool looks_like_utf8(std::string_view bytes) {
    bool multi = false;
    for (size_t i = 0; i < bytes.size();) {
        const size_t start = i;
        if (decode(bytes, i) < 0) return false;
        multi = multi || i - start > 1;
    }
    return multi;
}

std::string utf8_to_cp437(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    if (utf8.starts_with("\xEF\xBB\xBF")) i = 3;
    while (i < utf8.size()) {
        long cp = decode(utf8, i);
        if (cp < 0) { out += '?'; ++i; continue; }
        if (cp < 0x80) { out += static_cast<char>(cp); continue; }
        switch (cp) {
        case 0x2018: case 0x2019: out += '\''; continue;
        case 0x201C: case 0x201D: out += '"'; continue;
        case 0x2013: case 0x2014: out += '-'; continue;
        case 0x2026: out += "..."; continue;
        case 0x00A0: out += ' '; continue;
        case 0x00AD: case 0x200B: continue;
        }
        const int code = unicode_to_cp437(static_cast<char32_t>(cp));
        out += code < 0x80 ? '?' : static_cast<char>(code);
    }
    return out;
}

std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    for (char c : cp437) append_utf8(out, cp437_to_unicode(static_cast<unsigned char>(c)));
    return out;
}
