#include "text/byte_scan.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// One style for every scan: SSE2, which every x86-64 processor has, 16 bytes
// a step with the lanes' results taken out by movemask and summed by psadbw.
// Bytes after the last whole block, and every byte on a processor without
// SSE2, go one at a time.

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

const char* find_escape(const char* p, const char* end, uint64_t& line_feeds) {
#ifdef __SSE2__
    const __m128i line_feed = _mm_set1_epi8('\n');
    // Line feeds are counted per lane (at most 255 blocks) and summed on the way out.
    __m128i feeds = _mm_setzero_si128();
    auto sum_feeds = [&] {
        __m128i sums = _mm_sad_epu8(feeds, _mm_setzero_si128());
        line_feeds += static_cast<uint64_t>(_mm_cvtsi128_si32(sums)) +
                      static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
        feeds = _mm_setzero_si128();
    };
    for (int blocks = 0; end - p >= static_cast<std::ptrdiff_t>(lanes); p += lanes) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = escape_lanes(v);
        __m128i feeds_here = _mm_cmpeq_epi8(v, line_feed);
        if (int mask = _mm_movemask_epi8(hits)) {
            int first = __builtin_ctz(static_cast<unsigned>(mask));
            sum_feeds();
            unsigned before = static_cast<unsigned>(_mm_movemask_epi8(feeds_here)) & ((1u << first) - 1);
            for (; before; before &= before - 1) ++line_feeds;
            return p + first;
        }
        feeds = _mm_sub_epi8(feeds, feeds_here);
        if (++blocks == 255) {
            sum_feeds();
            blocks = 0;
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
    char* out = out_ref;  // a local: the stores could otherwise alias the reference
#ifdef __SSE2__
    while (end - p >= static_cast<std::ptrdiff_t>(lanes) && out_end - out >= static_cast<std::ptrdiff_t>(lanes)) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        __m128i hits = escape_lanes(v);
        if (int mask = _mm_movemask_epi8(hits)) {
            int first = __builtin_ctz(static_cast<unsigned>(mask));
            out_ref = out + first;
            return p + first;
        }
        p += lanes;
        out += lanes;
    }
#endif
    for (; p < end && !is_escape(*p); ++p) *out++ = *p;
    out_ref = out;
    return p;
}
