#include "encoding/kernels/scalar.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The kernels every processor runs, in plain C++. They take a word of 8
// bytes a step where the bytes looked for are rare (most words of a text
// hold no carriage return, escape or byte beyond ASCII), with the bytes of
// a word compared all at once by carry-free arithmetic, and fall back to a
// byte at a time around what they find. These are also what the wider
// tables are checked against.

namespace {
constexpr char carriage_return = '\r';
constexpr char ctrl_z = 0x1A;

using Word = uint64_t;
constexpr size_t word_bytes = sizeof(Word);
constexpr Word low_bits = 0x0101010101010101, high_bits = 0x8080808080808080;

// The word at p, its first byte in the lowest bits on any processor.
Word load_word(const void* p) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

void store_word(void* p, Word word) {
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    std::memcpy(p, &word, sizeof word);
}

// 0x80 in each byte of `word` that equals c, 0 in every other: exact, with
// no carry from one byte into the next.
Word equal_bytes(Word word, char c) {
    const Word x = word ^ (low_bits * static_cast<unsigned char>(c));
    return ~(((x & ~high_bits) + ~high_bits) | x | ~high_bits);
}

// Bit i set for each byte i of `marks` (0x80 or 0) that is set.
unsigned byte_bits(Word marks) { return static_cast<unsigned>(((marks >> 7) * 0x0102040810204080) >> 56); }

// The place of the first marked byte of a word that has one.
unsigned first_marked(Word marks) { return static_cast<unsigned>(std::countr_zero(marks)) / 8; }

Word stops_in(Word word, ByteTrio stops) {
    return equal_bytes(word, stops.a) | equal_bytes(word, stops.b) | equal_bytes(word, stops.c);
}

bool is_one_of(char c, ByteTrio stops) { return c == stops.a || c == stops.b || c == stops.c; }

Utf8WindowMasks scalar_utf8_window_masks(const unsigned char* p) {
    Utf8WindowMasks masks{0, 0};
    for (size_t k = 0; k < utf8_window / word_bytes; ++k) {
        const Word word = load_word(p + k * word_bytes);
        // A byte of 0xC0 and up has both its top bits set; shifted left by
        // one, the second one lands on the first's place.
        masks.beyond_ascii |= Word{byte_bits(word & high_bits)} << (k * word_bytes);
        masks.leads |= Word{byte_bits(word & (word << 1) & high_bits)} << (k * word_bytes);
    }
    return masks;
}
}  // namespace

// Words without a carriage return or a Ctrl-Z go whole; a byte at a time
// from the first word that holds one, the carriage returns left out by
// advancing the output only past the bytes kept, with no branch on them.
CopiedBytes scalar_drop_carriage_returns(const char* from, size_t available, char* to, size_t room) {
    size_t read = 0, written = 0;
    while (read < available && written < room) {
        if (available - read >= word_bytes && room - written >= word_bytes) {
            const Word word = load_word(from + read);
            if (!(equal_bytes(word, carriage_return) | equal_bytes(word, ctrl_z))) {
                store_word(to + written, word);
                read += word_bytes;
                written += word_bytes;
                continue;
            }
        }
        const size_t end = read + std::min(word_bytes, available - read);
        for (; read < end && written < room; ++read) {
            const char c = from[read];
            if (c == ctrl_z) return {read, written};
            to[written] = c;
            written += c != carriage_return;
        }
    }
    return {read, written};
}

size_t scalar_ascii_run(const unsigned char* p, size_t n) {
    size_t i = 0;
    for (; n - i >= word_bytes; i += word_bytes)
        if (const Word high = load_word(p + i) & high_bits) return i + first_marked(high);
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

ByteCounts scalar_count_bytes(const char* bytes, uint64_t n, char a, char b) {
    ByteCounts total;
    for (uint64_t i = 0; i < n; ++i) {
        total.first += bytes[i] == a;
        total.second += bytes[i] == b;
    }
    return total;
}

const char* scalar_find_first_of(const char* p, const char* end, ByteTrio stops, uint64_t& line_feeds) {
    uint64_t feeds = 0;  // a local: `line_feeds` could alias the text
    for (; end - p >= static_cast<std::ptrdiff_t>(word_bytes); p += word_bytes) {
        const Word word = load_word(p);
        const Word found = stops_in(word, stops), line_ends = equal_bytes(word, '\n');
        if (found) {
            const Word before = line_ends & ((Word{1} << std::countr_zero(found)) - 1);
            line_feeds += feeds + static_cast<uint64_t>(std::popcount(before));
            return p + first_marked(found);
        }
        feeds += static_cast<uint64_t>(std::popcount(line_ends));
    }
    for (; p < end && !is_one_of(*p, stops); ++p) feeds += *p == '\n';
    line_feeds += feeds;
    return p;
}

const char* scalar_copy_to_first_of(const char* p, const char* end, ByteTrio stops, char*& out_ref,
                                    const char* out_end) {
    char* out = out_ref;  // a local: the stores could otherwise alias the reference
    const auto word_left = static_cast<std::ptrdiff_t>(word_bytes);
    for (; end - p >= word_left && out_end - out >= word_left; p += word_bytes, out += word_bytes) {
        const Word word = load_word(p);
        store_word(out, word);
        if (const Word found = stops_in(word, stops)) {
            out_ref = out + first_marked(found);
            return p + first_marked(found);
        }
    }
    for (; p < end && !is_one_of(*p, stops); ++p) *out++ = *p;
    out_ref = out;
    return p;
}

const ByteKernels scalar_byte_kernels = {
    .name = "scalar",
    .drop_carriage_returns = scalar_drop_carriage_returns,
    .ascii_run = scalar_ascii_run,
    .utf8_window_masks = scalar_utf8_window_masks,
    .count_bytes = scalar_count_bytes,
    .find_first_of = scalar_find_first_of,
    .copy_to_first_of = scalar_copy_to_first_of,
};
