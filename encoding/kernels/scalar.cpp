#include "encoding/kernels/scalar.h"

#include <cstring>

// The kernels every processor runs, in plain C++: a byte at a time, except
// the ASCII run, which looks at a word of 8 bytes at once since a text is
// mostly ASCII. These are also what the wider tables are checked against.

namespace {
constexpr char carriage_return = '\r';
constexpr char ctrl_z = 0x1A;

bool is_one_of(char c, ByteTrio stops) { return c == stops.a || c == stops.b || c == stops.c; }

Utf8WindowMasks scalar_utf8_window_masks(const unsigned char* p) {
    Utf8WindowMasks masks{0, 0};
    for (size_t i = 0; i < utf8_window; ++i) {
        masks.beyond_ascii |= uint64_t{p[i] >= 0x80} << i;
        masks.leads |= uint64_t{p[i] >= 0xC0} << i;
    }
    return masks;
}
}  // namespace

CopiedBytes scalar_drop_carriage_returns(const char* from, size_t available, char* to, size_t room) {
    CopiedBytes copied;
    for (; copied.read < available && copied.written < room; ++copied.read) {
        const char c = from[copied.read];
        if (c == ctrl_z) break;
        if (c != carriage_return) to[copied.written++] = c;
    }
    return copied;
}

size_t scalar_ascii_run(const unsigned char* p, size_t n) {
    constexpr uint64_t high_bits = 0x8080808080808080;
    size_t i = 0;
    for (uint64_t word; n - i >= sizeof word; i += sizeof word) {
        std::memcpy(&word, p + i, sizeof word);
        if (word & high_bits) break;
    }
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
    for (; p < end && !is_one_of(*p, stops); ++p) feeds += *p == '\n';
    line_feeds += feeds;
    return p;
}

const char* scalar_copy_to_first_of(const char* p, const char* end, ByteTrio stops, char*& out_ref, const char*) {
    char* out = out_ref;  // a local: the stores could otherwise alias the reference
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
