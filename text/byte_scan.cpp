#include "text/byte_scan.h"

#include <algorithm>
#include <cstring>

// One style for every scan: the compiler's 16-byte vectors, which become
// SSE2 on x86-64 and the matching instructions elsewhere, so there is one
// path on every machine; bytes after the last whole block go one at a time.

namespace {
using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Lanes16 = signed char __attribute__((vector_size(16)));  // a compare's result: 0 or -1 per lane
constexpr uint64_t lanes = 16;

Bytes16 load(const char* p) {
    Bytes16 v;
    std::memcpy(&v, p, lanes);
    return v;
}

void store(char* p, Bytes16 v) { std::memcpy(p, &v, lanes); }

Lanes16 escape_lanes(Bytes16 v) {
    return (v == static_cast<unsigned char>('^')) | (v == static_cast<unsigned char>('|')) |
           (v == static_cast<unsigned char>('~'));
}

// The index of the first lane set, or lanes when none is.
unsigned first_lane(Lanes16 hits) {
    uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    if (halves[0]) return static_cast<unsigned>(__builtin_ctzll(halves[0])) / 8;
    if (halves[1]) return 8 + static_cast<unsigned>(__builtin_ctzll(halves[1])) / 8;
    return lanes;
}

uint64_t sum_lanes(Bytes16 counts) {
    uint64_t total = 0;
    for (uint64_t k = 0; k < lanes; ++k) total += counts[k];
    return total;
}

bool any_lane(Lanes16 hits) {
    uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

bool is_escape(char c) { return c == '^' || c == '|' || c == '~'; }
}  // namespace

uint64_t count_byte(const char* bytes, uint64_t n, char c) {
    const auto needle = static_cast<unsigned char>(c);
    uint64_t total = 0, i = 0;
    while (n - i >= lanes) {
        // Each lane counts at most 255 blocks before it is summed.
        Bytes16 counts{};
        uint64_t blocks = std::min<uint64_t>((n - i) / lanes, 255);
        for (uint64_t b = 0; b < blocks; ++b, i += lanes)
            counts -= reinterpret_cast<Bytes16>(load(bytes + i) == needle);
        total += sum_lanes(counts);
    }
    for (; i < n; ++i) total += bytes[i] == c;
    return total;
}

const char* find_escape(const char* p, const char* end, uint64_t& line_feeds) {
    // Line feeds are counted per lane (at most 255 blocks) and summed on the way out.
    Bytes16 feeds{};
    constexpr std::ptrdiff_t group = 4 * lanes;
    int blocks = 0;
    // Four blocks to a test while none holds an escape: taking a mask out of
    // a vector costs more than the compares.
    while (end - p >= group) {
        Bytes16 v0 = load(p), v1 = load(p + lanes), v2 = load(p + 2 * lanes), v3 = load(p + 3 * lanes);
        if (any_lane(escape_lanes(v0) | escape_lanes(v1) | escape_lanes(v2) | escape_lanes(v3))) break;
        for (Bytes16 v : {v0, v1, v2, v3}) feeds -= reinterpret_cast<Bytes16>(v == static_cast<unsigned char>('\n'));
        p += group;
        if ((blocks += 4) >= 252) {
            line_feeds += sum_lanes(feeds);
            feeds = Bytes16{};
            blocks = 0;
        }
    }
    for (; end - p >= static_cast<std::ptrdiff_t>(lanes); p += lanes) {
        Bytes16 v = load(p);
        unsigned first = first_lane(escape_lanes(v));
        if (first < lanes) {
            line_feeds += sum_lanes(feeds);
            for (unsigned k = 0; k < first; ++k) line_feeds += p[k] == '\n';
            return p + first;
        }
        feeds -= reinterpret_cast<Bytes16>(v == static_cast<unsigned char>('\n'));
        if (++blocks == 255) {
            line_feeds += sum_lanes(feeds);
            feeds = Bytes16{};
            blocks = 0;
        }
    }
    line_feeds += sum_lanes(feeds);
    for (; p < end && !is_escape(*p); ++p) line_feeds += *p == '\n';
    return p;
}

// Storing each block as it is scanned spares a second read of the run and a
// copy call whose size, different for every run, the processor cannot
// foresee.
const char* copy_to_escape(const char* p, const char* end, char*& out, const char* out_end) {
    constexpr std::ptrdiff_t group = 4 * lanes;
    while (end - p >= group && out_end - out >= group) {
        Bytes16 v0 = load(p), v1 = load(p + lanes), v2 = load(p + 2 * lanes), v3 = load(p + 3 * lanes);
        if (any_lane(escape_lanes(v0) | escape_lanes(v1) | escape_lanes(v2) | escape_lanes(v3))) break;
        store(out, v0), store(out + lanes, v1), store(out + 2 * lanes, v2), store(out + 3 * lanes, v3);
        p += group;
        out += group;
    }
    while (end - p >= static_cast<std::ptrdiff_t>(lanes) && out_end - out >= static_cast<std::ptrdiff_t>(lanes)) {
        Bytes16 v = load(p);
        store(out, v);
        unsigned first = first_lane(escape_lanes(v));
        if (first < lanes) {
            out += first;
            return p + first;
        }
        p += lanes;
        out += lanes;
    }
    for (; p < end && !is_escape(*p); ++p) *out++ = *p;
    return p;
}
