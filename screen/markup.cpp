#include "screen/markup.h"

#include <cstdint>

#include "screen/screen.h"

namespace {
int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

bool starts_code(const char* p) { return p[0] == '~' && p[1] != '~'; }
}  // namespace

// A code is "~" and two characters; the character after a code is written
// without being examined, so two codes side by side never both apply. A code
// cut short by the end of the text ends the output.
void put_markup(int column, int row, const char* text) {
    const char* p = text;
    while (*p) {
        if (starts_code(p)) {
            if (!p[1] || !p[2]) return;
            if (!mono_switch) markup_attr = static_cast<uint8_t>(hex_digit_value(p[1]) * 16 + hex_digit_value(p[2]));
            p += 3;
            if (!*p) return;
        }
        if (column > grid_columns) return;
        put_cell(column, row, markup_attr, static_cast<uint8_t>(*p));
        ++p;
        ++column;
    }
}

// Widths count every "~" and the two characters after it as invisible.
int markup_visible_length(const char* text) {
    int visible = 0;
    for (const char* p = text; *p;) {
        if (*p == '~') {
            for (int skip = 0; skip < 3 && *p; ++skip) ++p;
        } else {
            ++visible;
            ++p;
        }
    }
    return visible;
}

void put_markup_centred(int left, int right, int row, const char* text) {
    int visible = markup_visible_length(text);
    int spare = right - left + 1 - visible;
    if (spare <= -2) return;
    put_markup(left + spare / 2, row, text);
}
