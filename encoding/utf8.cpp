#include "encoding/utf8.h"

namespace {
bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The range the byte after `first` must fall in: narrower than a plain
// continuation byte where that excludes overlong forms, surrogates and code
// points beyond U+10FFFF.
struct Range {
    unsigned char low, high;
};
Range second_byte_range(unsigned char first) {
    switch (first) {
    case 0xE0: return {0xA0, 0xBF};
    case 0xED: return {0x80, 0x9F};
    case 0xF0: return {0x90, 0xBF};
    case 0xF4: return {0x80, 0x8F};
    default: return {0x80, 0xBF};
    }
}
}  // namespace

Utf8Char utf8_next(const unsigned char* p, size_t n) {
    const size_t length = utf8_lengths_from_first_byte[p[0]];
    if (length == 0) return {};
    for (size_t k = 1; k < length; ++k) {
        if (k == n) return {Utf8Status::incomplete, 0, 0};
        const Range range = k == 1 ? second_byte_range(p[0]) : Range{0x80, 0xBF};
        if (p[k] < range.low || p[k] > range.high || !is_continuation(p[k])) return {};
    }
    return {Utf8Status::valid, static_cast<uint8_t>(length), utf8_decode(p, length)};
}
