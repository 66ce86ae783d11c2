#include "text/byte_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include "encoding/wide_steps.h"

// One style for every scan: SSE2, which every x86-64 processor has, in
// blocks of 16 bytes (two a step in the escape scans) with the lanes'
// results taken out by movemask and summed by psadbw. Bytes after the last
// whole step, and every byte on a processor without SSE2, go one at a time.
// The escape scans of the magazine format, which dominate its load, also
// take 64 bytes a step where wide_steps allows AVX-512: a step is then one
// test and its masks give the escape's place and the line feeds at once.

namespace {
constexpr uint64_t lanes = 16;

bool is_escape(char c) { return c == '^' || c == '|' || c == '~'; }

#ifdef __SSE2__
__m128i escape_lanes(__m128i v) {
    const __m128i caret = _mm_set1_epi8('^'), bar = _mm_set1_epi8('|'), tilde = _mm_set1_epi8('~');
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, caret), _mm_cmpeq_epi8(v, bar)), _mm_cmpeq_epi8(v, tilde));
}
#endif
}  // namespace

ByteCounts count_bytes(const char* bytes, uint64_t n, char a, char b) {
    ByteCounts total;
    uint64_t i = 0;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(a), second = _mm_set1_epi8(b);
    auto lane_sum = [](__m128i counts) {
        __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        return static_cast<uint64_t>(_mm_cvtsi128_si32(sums)) +
               static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    };
    while (n - i >= lanes) {
        // Each lane counts at most 255 blocks before it is summed.
        __m128i firsts = _mm_setzero_si128(), seconds = _mm_setzero_si128();
        uint64_t blocks = std::min<uint64_t>((n - i) / lanes, 255);
        for (uint64_t k = 0; k < blocks; ++k, i += lanes) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            firsts = _mm_sub_epi8(firsts, _mm_cmpeq_epi8(v, first));
            seconds = _mm_sub_epi8(seconds, _mm_cmpeq_epi8(v, second));
        }
        total.first += lane_sum(firsts);
        total.second += lane_sum(seconds);
    }
#endif
    for (; i < n; ++i) {
        total.first += bytes[i] == a;
        total.second += bytes[i] == b;
    }
    return total;
}

#ifdef __SSE2__
namespace {
// Two blocks a step: one test and one branch for 32 bytes, and the first
// escape's place read off a 32-bit mask of both.
constexpr std::ptrdiff_t pair = 2 * lanes;

struct Pair {
    __m128i low, high;
    explicit Pair(const char* p)
        : low(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
          high(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + 1)) {}
    unsigned mask(__m128i (*lanes_of)(__m128i)) const {
        return static_cast<unsigned>(_mm_movemask_epi8(lanes_of(low))) |
               static_cast<unsigned>(_mm_movemask_epi8(lanes_of(high))) << 16;
    }
};

__m128i line_feed_lanes(__m128i v) { return _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')); }

struct WideEscapes {
    uint64_t escapes, line_feeds;
};

__attribute__((target("avx512bw"))) WideEscapes wide_escapes(__m512i v) {
    const uint64_t escapes = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('^')) |
                             _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('|')) |
                             _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('~'));
    return {escapes, _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8('\n'))};
}

// Advances `p` 64 bytes a step while 64 are left; returns the first escape,
// or null when none came before the last, narrower steps.
__attribute__((target("avx512bw,popcnt"))) const char* find_escape_64(const char*& p, const char* end,
                                                                      uint64_t& line_feeds) {
    const char* at = p;
    uint64_t feeds = 0;
    const char* found = nullptr;
    for (; end - at >= 64; at += 64) {
        const WideEscapes masks = wide_escapes(_mm512_loadu_si512(at));
        if (masks.escapes) {
            const unsigned first = static_cast<unsigned>(__builtin_ctzll(masks.escapes));
            feeds += static_cast<uint64_t>(__builtin_popcountll(masks.line_feeds & ((uint64_t{1} << first) - 1)));
            found = at + first;
            break;
        }
        feeds += static_cast<uint64_t>(__builtin_popcountll(masks.line_feeds));
    }
    line_feeds += feeds;
    p = at;
    return found;
}

// The same for the copy: advances `p` and `out` while 64 bytes are left on
// both sides.
__attribute__((target("avx512bw"))) const char* copy_to_escape_64(const char*& p, const char* end, char*& out_ref,
                                                                  const char* out_end) {
    const char* at = p;
    char* out = out_ref;
    const char* found = nullptr;
    for (; end - at >= 64 && out_end - out >= 64; at += 64, out += 64) {
        const __m512i v = _mm512_loadu_si512(at);
        _mm512_storeu_si512(out, v);
        if (const uint64_t escapes = wide_escapes(v).escapes) {
            const unsigned first = static_cast<unsigned>(__builtin_ctzll(escapes));
            found = at + first;
            out += first;
            break;
        }
    }
    p = at;
    out_ref = out;
    return found;
}
}  // namespace
#endif

const char* find_escape(const char* p, const char* end, uint64_t& line_feeds) {
#ifdef __SSE2__
    if (wide_steps == WideSteps::avx512)
        if (const char* found = find_escape_64(p, end, line_feeds)) return found;
    // Line feeds are counted per lane, 2 a step, and summed at most every 127
    // steps and on the way out.
    __m128i feeds = _mm_setzero_si128();
    auto sum_feeds = [&] {
        __m128i sums = _mm_sad_epu8(feeds, _mm_setzero_si128());
        line_feeds += static_cast<uint64_t>(_mm_cvtsi128_si32(sums)) +
                      static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
        feeds = _mm_setzero_si128();
    };
    for (int steps = 0; end - p >= pair; p += pair) {
        const Pair v(p);
        if (unsigned mask = v.mask(escape_lanes)) {
            unsigned first = static_cast<unsigned>(__builtin_ctz(mask));
            sum_feeds();
            line_feeds += static_cast<uint64_t>(std::popcount(v.mask(line_feed_lanes) & ((1u << first) - 1)));
            return p + first;
        }
        feeds = _mm_sub_epi8(_mm_sub_epi8(feeds, line_feed_lanes(v.low)), line_feed_lanes(v.high));
        if (++steps == 127) {
            sum_feeds();
            steps = 0;
        }
    }
    sum_feeds();
#endif
    for (; p < end && !is_escape(*p); ++p) line_feeds += *p == '\n';
    return p;
}

// Storing each block as it is scanned spares a second read of the run and a
// copy call whose size, different for every run, the processor cannot
// foresee.
const char* copy_to_escape(const char* p, const char* end, char*& out_ref, const char* out_end) {
#ifdef __SSE2__
    if (wide_steps == WideSteps::avx512)
        if (const char* found = copy_to_escape_64(p, end, out_ref, out_end)) return found;
#endif
    char* out = out_ref;  // a local: the stores could otherwise alias the reference
#ifdef __SSE2__
    while (end - p >= pair && out_end - out >= pair) {
        const Pair v(p);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v.low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out) + 1, v.high);
        if (unsigned mask = v.mask(escape_lanes)) {
            unsigned first = static_cast<unsigned>(__builtin_ctz(mask));
            out_ref = out + first;
            return p + first;
        }
        p += pair;
        out += pair;
    }
#endif
    for (; p < end && !is_escape(*p); ++p) *out++ = *p;
    out_ref = out;
    return p;
}
