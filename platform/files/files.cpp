#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include "encoding/wide_steps.h"

int file_error = 0;

namespace {
constexpr char carriage_return = '\r';
constexpr char ctrl_z = 0x1A;

bool refill(TextFile& file) {
    ssize_t got;
    do {
        got = ::read(file.descriptor, file.ahead, sizeof file.ahead);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        file_error = errno;
        return false;
    }
    file.next = 0;
    file.filled = static_cast<size_t>(got);
    if (got == 0) file.at_end = true;
    return true;
}

#ifdef __SSE2__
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
// either side has fewer than 16 bytes left; returns the bytes taken and adds
// the bytes written to `kept`. Each store writes 8 bytes, of which only the
// kept ones count: later ones overwrite the rest.
__attribute__((target("ssse3"))) size_t drop_carriage_returns(const char* from, size_t available, char* to, size_t room,
                                                              size_t& kept) {
    const __m128i cr = _mm_set1_epi8(carriage_return), z = _mm_set1_epi8(ctrl_z);
    const __m128i upper_half = _mm_set1_epi8(8);
    size_t taken = 0;
    while (available - taken >= 16 && room - kept >= 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + taken));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(block, z))) break;
        unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
        unsigned low = crs & 0xFF, high = crs >> 8;
        __m128i low_order = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pack_table.positions[low]));
        __m128i high_order =
            _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pack_table.positions[high])), upper_half);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + kept), _mm_shuffle_epi8(block, low_order));
        kept += pack_table.kept[low];
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + kept), _mm_shuffle_epi8(block, high_order));
        kept += pack_table.kept[high];
        taken += 16;
    }
    return taken;
}

// The same, 64 bytes a step, with the compress instruction that packs the
// kept bytes of a whole block in one go.
__attribute__((target("avx512bw,avx512vbmi2"))) size_t compress_carriage_returns(const char* from, size_t available,
                                                                                 char* to, size_t room, size_t& kept) {
    const __m512i cr = _mm512_set1_epi8(carriage_return), z = _mm512_set1_epi8(ctrl_z);
    size_t taken = 0, written = kept;  // a local: the stores could otherwise alias `kept`
    while (available - taken >= 64 && room - written >= 64) {
        __m512i block = _mm512_loadu_si512(from + taken);
        if (_mm512_cmpeq_epi8_mask(block, z)) break;
        __mmask64 keep = ~_mm512_cmpeq_epi8_mask(block, cr);
        _mm512_storeu_si512(to + written, _mm512_maskz_compress_epi8(keep, block));
        written += static_cast<size_t>(__builtin_popcountll(keep));
        taken += 64;
    }
    kept = written;
    return taken;
}
#endif

// Copies text from `from` to `to` until either side is used up, dropping
// carriage returns and stopping at a Ctrl-Z. Returns the bytes taken, sets
// `kept` to the bytes written and `ctrl_z_seen` when the data ended. Whole
// blocks go through the compress or the shuffle as wide_steps says;
// what is left (a block with a Ctrl-Z, the last few bytes, every byte on a
// processor with neither) goes one byte at a time.
size_t copy_text(const char* from, size_t available, char* to, size_t room, size_t& kept, bool& ctrl_z_seen) {
    size_t taken = 0;
    kept = 0;
#ifdef __SSE2__
    if (wide_steps == WideSteps::avx512) taken = compress_carriage_returns(from, available, to, room, kept);
    if (wide_steps != WideSteps::none) taken += drop_carriage_returns(from + taken, available - taken, to, room, kept);
#endif
    for (; taken < available && kept < room; ++taken) {
        char c = from[taken];
        if (c == ctrl_z) {
            ctrl_z_seen = true;
            return taken + 1;
        }
        if (c != carriage_return) to[kept++] = c;
    }
    return taken;
}
// Only regular files are texts: anything else fails as the system would
// fail reading it.
bool not_a_regular_file(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return false;
    file_error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return true;
}
}  // namespace

std::optional<uint64_t> file_size(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0) {
        file_error = errno;
        return std::nullopt;
    }
    if (not_a_regular_file(info)) return std::nullopt;
    file_error = 0;
    return static_cast<uint64_t>(info.st_size);
}

int open_regular_file(const char* path) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        file_error = errno;
        return -1;
    }
    struct stat info {};
    int status = ::fstat(fd, &info);
    if (status != 0 || not_a_regular_file(info)) {
        if (status != 0) file_error = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool text_file_open(const char* path, TextFile& file) {
    file.at_end = false;
    file.next = file.filled = 0;
    file.descriptor = open_regular_file(path);
    return file.descriptor >= 0;
}

int64_t text_file_read(TextFile& file, char* target, size_t max) {
    size_t delivered = 0;
    while (delivered < max) {
        if (file.next == file.filled) {
            if (file.at_end) break;
            if (!refill(file)) return -1;
            continue;
        }
        size_t kept;
        bool ctrl_z_seen = false;
        file.next += copy_text(file.ahead + file.next, file.filled - file.next, target + delivered, max - delivered,
                               kept, ctrl_z_seen);
        delivered += kept;
        if (ctrl_z_seen) {
            // Nothing after a Ctrl-Z is text: nothing more is read.
            file.at_end = true;
            file.next = file.filled;
        }
    }
    return static_cast<int64_t>(delivered);
}

void text_file_close(TextFile& file) {
    if (file.descriptor >= 0) ::close(file.descriptor);
    file.descriptor = -1;
}

void prepare_large_block(void* block, uint64_t size) {
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    uintptr_t first = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    uintptr_t last = (reinterpret_cast<uintptr_t>(block) + size) & ~(page - 1);
    if (last <= first) return;
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    // Every byte of the block is written by the load, so the pages are made
    // at once, in one call, rather than one fault at a time. Systems older
    // than this request refuse it and fall back to faulting.
#ifdef MADV_POPULATE_WRITE
    constexpr int populate_write = MADV_POPULATE_WRITE;
#else
    constexpr int populate_write = 23;  // the value since Linux 5.14, for older headers
#endif
    ::madvise(reinterpret_cast<void*>(first), last - first, populate_write);
}
