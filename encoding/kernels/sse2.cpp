#include "encoding/kernels/sse2.h"

#include <emmintrin.h>
#include <tmmintrin.h>

#include <algorithm>
#include <bit>

#include "encoding/kernels/scalar.h"

// SSE2, which every x86-64 processor has, in blocks of 16 bytes (two a step
// in the scans for three bytes) with the lanes' results taken out by
// movemask and summed by psadbw. Bytes after the last whole step go to the
// scalar kernels.

namespace {
constexpr char carriage_return = '\r';
constexpr char ctrl_z = 0x1A;
constexpr size_t lanes = 16;

__m128i load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
void store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
unsigned mask_of(__m128i lanes_set) { return static_cast<unsigned>(_mm_movemask_epi8(lanes_set)); }

// The sum of the 16 byte lanes of `counts`.
uint64_t lane_sum(__m128i counts) {
    __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return static_cast<uint64_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
}

// ---------------------------------------------------------------- carriage returns

// For each pattern of carriage returns in 8 bytes (bit i: byte i), the
// positions of the bytes kept, packed to the front, and how many there are.
struct PackTable {
    uint8_t positions[256][8];
    uint8_t kept[256];
};

constexpr PackTable make_pack_table() {
    PackTable table{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        uint8_t n = 0;
        for (uint8_t i = 0; i < 8; ++i)
            if (!(mask & (1u << i))) table.positions[mask][n++] = i;
        table.kept[mask] = n;
    }
    return table;
}

constexpr PackTable pack_table = make_pack_table();

// Drops the carriage returns of whole 16-byte blocks by packing the kept
// bytes of each half with one shuffle. Unlike a step that ends at each
// carriage return, this has no branch that depends on where the line ends
// fall: with CR LF lines that branch mispredicted once a line and cost more
// than all the copying. Stops before a block that holds a Ctrl-Z and when
// either side has fewer than 16 bytes left; the scalar kernel takes the
// rest. Each store writes 8 bytes, of which only the kept ones count: later
// ones overwrite the rest.
__attribute__((target("ssse3"))) CopiedBytes drop_carriage_returns(const char* from, size_t available, char* to,
                                                                   size_t room) {
    const __m128i cr = _mm_set1_epi8(carriage_return), z = _mm_set1_epi8(ctrl_z);
    const __m128i upper_half = _mm_set1_epi8(8);
    size_t taken = 0, kept = 0;
    while (available - taken >= lanes && room - kept >= lanes) {
        const __m128i block = load(from + taken);
        if (mask_of(_mm_cmpeq_epi8(block, z))) break;
        const unsigned crs = mask_of(_mm_cmpeq_epi8(block, cr));
        const unsigned low = crs & 0xFF, high = crs >> 8;
        const __m128i low_order = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pack_table.positions[low]));
        const __m128i high_order =
            _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pack_table.positions[high])), upper_half);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + kept), _mm_shuffle_epi8(block, low_order));
        kept += pack_table.kept[low];
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + kept), _mm_shuffle_epi8(block, high_order));
        kept += pack_table.kept[high];
        taken += lanes;
    }
    const CopiedBytes rest = scalar_drop_carriage_returns(from + taken, available - taken, to + kept, room - kept);
    return {taken + rest.read, kept + rest.written};
}

// ---------------------------------------------------------------- UTF-8

size_t ascii_run(const unsigned char* p, size_t n) {
    size_t i = 0;
    for (; n - i >= lanes; i += lanes)
        if (const unsigned high = mask_of(load(p + i))) return i + static_cast<size_t>(std::countr_zero(high));
    return i + scalar_ascii_run(p + i, n - i);
}

Utf8WindowMasks utf8_window_masks(const unsigned char* p) {
    Utf8WindowMasks masks{0, 0};
    // Signed, the bytes 0xC0 to 0xFF are the negative ones above 0xBF's -65.
    const __m128i continuation_top = _mm_set1_epi8(static_cast<char>(0xBF));
    for (size_t k = 0; k < utf8_window / lanes; ++k) {
        const __m128i v = load(p + k * lanes);
        const uint64_t high = mask_of(v);
        const uint64_t leads = mask_of(_mm_cmpgt_epi8(v, continuation_top)) & high;
        masks.beyond_ascii |= high << (lanes * k);
        masks.leads |= leads << (lanes * k);
    }
    return masks;
}

// ---------------------------------------------------------------- counts

ByteCounts count_bytes(const char* bytes, uint64_t n, char a, char b) {
    ByteCounts total;
    uint64_t i = 0;
    const __m128i first = _mm_set1_epi8(a), second = _mm_set1_epi8(b);
    while (n - i >= lanes) {
        // Each lane counts at most 255 blocks before it is summed.
        __m128i firsts = _mm_setzero_si128(), seconds = _mm_setzero_si128();
        const uint64_t blocks = std::min<uint64_t>((n - i) / lanes, 255);
        for (uint64_t k = 0; k < blocks; ++k, i += lanes) {
            const __m128i v = load(bytes + i);
            firsts = _mm_sub_epi8(firsts, _mm_cmpeq_epi8(v, first));
            seconds = _mm_sub_epi8(seconds, _mm_cmpeq_epi8(v, second));
        }
        total.first += lane_sum(firsts);
        total.second += lane_sum(seconds);
    }
    const ByteCounts rest = scalar_count_bytes(bytes + i, n - i, a, b);
    return {total.first + rest.first, total.second + rest.second};
}

// ---------------------------------------------------------------- three bytes

// Two blocks a step: one test and one branch for 32 bytes, and the first
// stop's place read off a 32-bit mask of both.
constexpr std::ptrdiff_t pair = 2 * lanes;

struct Trio {
    __m128i a, b, c;
    explicit Trio(ByteTrio stops) : a(_mm_set1_epi8(stops.a)), b(_mm_set1_epi8(stops.b)), c(_mm_set1_epi8(stops.c)) {}
    __m128i lanes_of(__m128i v) const {
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b)), _mm_cmpeq_epi8(v, c));
    }
};

struct Pair {
    __m128i low, high;
    explicit Pair(const char* p) : low(load(p)), high(load(p + lanes)) {}
    unsigned mask(__m128i low_lanes, __m128i high_lanes) const {
        return mask_of(low_lanes) | mask_of(high_lanes) << 16;
    }
    unsigned stops(const Trio& trio) const { return mask(trio.lanes_of(low), trio.lanes_of(high)); }
};

__m128i line_feed_lanes(__m128i v) { return _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')); }

const char* find_first_of(const char* p, const char* end, ByteTrio stops, uint64_t& line_feeds) {
    const Trio trio(stops);
    // Line feeds are counted per lane, 2 a step, and summed at most every 127
    // steps and on the way out.
    __m128i feeds = _mm_setzero_si128();
    uint64_t counted = 0;
    for (int steps = 0; end - p >= pair; p += pair) {
        const Pair v(p);
        const __m128i low_feeds = line_feed_lanes(v.low), high_feeds = line_feed_lanes(v.high);
        if (const unsigned found = v.stops(trio)) {
            const unsigned first = static_cast<unsigned>(std::countr_zero(found));
            const unsigned before = v.mask(low_feeds, high_feeds) & ((1u << first) - 1);
            line_feeds += counted + lane_sum(feeds) + static_cast<uint64_t>(std::popcount(before));
            return p + first;
        }
        feeds = _mm_sub_epi8(_mm_sub_epi8(feeds, low_feeds), high_feeds);
        if (++steps == 127) {
            counted += lane_sum(feeds);
            feeds = _mm_setzero_si128();
            steps = 0;
        }
    }
    line_feeds += counted + lane_sum(feeds);
    return scalar_find_first_of(p, end, stops, line_feeds);
}

// Storing each block as it is scanned spares a second read of the run and a
// copy call whose size, different for every run, the processor cannot
// foresee.
const char* copy_to_first_of(const char* p, const char* end, ByteTrio stops, char*& out_ref, const char* out_end) {
    const Trio trio(stops);
    char* out = out_ref;  // a local: the stores could otherwise alias the reference
    while (end - p >= pair && out_end - out >= pair) {
        const Pair v(p);
        store(out, v.low);
        store(out + lanes, v.high);
        if (const unsigned found = v.stops(trio)) {
            const unsigned first = static_cast<unsigned>(std::countr_zero(found));
            out_ref = out + first;
            return p + first;
        }
        p += pair;
        out += pair;
    }
    out_ref = out;
    return scalar_copy_to_first_of(p, end, stops, out_ref, out_end);
}
}  // namespace

const ByteKernels sse2_byte_kernels = {
    .name = "sse2",
    .drop_carriage_returns = drop_carriage_returns,
    .ascii_run = ascii_run,
    .utf8_window_masks = utf8_window_masks,
    .count_bytes = count_bytes,
    .find_first_of = find_first_of,
    .copy_to_first_of = copy_to_first_of,
};
