#pragma once
// The program's one UTF-8 decoder: texts, names, keys and pastes all take
// their characters apart here. Strict: an overlong form, a surrogate or a
// code point beyond U+10FFFF starts no valid sequence.

#include <array>
#include <cstddef>
#include <cstdint>

// The length a sequence has from its first byte alone; 0 for a byte that
// starts none. A table: looked up for every sequence of a text.
inline constexpr std::array<uint8_t, 256> utf8_lengths_from_first_byte = [] {
    std::array<uint8_t, 256> lengths{};
    for (unsigned b = 0; b < 256; ++b)
        lengths[b] = b < 0x80 ? 1 : b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
    return lengths;
}();

inline constexpr size_t utf8_longest_sequence = 4;

enum class Utf8Status {
    valid,       // a whole, valid sequence
    incomplete,  // the bytes so far begin a valid sequence that runs past the end
    invalid,     // the first byte starts no valid sequence
};

struct Utf8Char {
    Utf8Status status = Utf8Status::invalid;
    uint8_t length = 0;  // of a valid sequence
    char32_t code_point = 0;
};

// The character at `p`, with `n` (at least 1) bytes available.
Utf8Char utf8_next(const unsigned char* p, size_t n);

// The length of the valid sequence at `p` (`n` bytes available), or 0 when
// the bytes there are no whole, valid sequence.
inline size_t utf8_sequence_length(const unsigned char* p, size_t n) {
    const Utf8Char c = utf8_next(p, n);
    return c.status == Utf8Status::valid ? c.length : 0;
}

// Pre: the `length` bytes at `p` are a valid sequence.
inline char32_t utf8_decode(const unsigned char* p, size_t length) {
    switch (length) {
    case 1: return p[0];
    case 2: return (char32_t{p[0] & 0x1Fu} << 6) | (p[1] & 0x3Fu);
    case 3: return (char32_t{p[0] & 0x0Fu} << 12) | (char32_t{p[1] & 0x3Fu} << 6) | (p[2] & 0x3Fu);
    default:
        return (char32_t{p[0] & 0x07u} << 18) | (char32_t{p[1] & 0x3Fu} << 12) | (char32_t{p[2] & 0x3Fu} << 6) |
               (p[3] & 0x3Fu);
    }
}
