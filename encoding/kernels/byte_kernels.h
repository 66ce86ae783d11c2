#pragma once
// The loops that run over every byte of a text as it loads: dropping
// carriage returns, finding where UTF-8 leaves ASCII, the magazine format's
// escape scans and the plain format's counts. A 50 MB text loads in a few
// times the time the system takes to count its lines, so these loops are
// written once per instruction set and gathered in a table; the loaders call
// whichever table is in use and never name an instruction set themselves.
//
// Tables: "scalar" (a byte or a word at a time; every processor) and "sse2"
// (16 or 32 bytes a step; x86 processors with SSSE3, which the carriage
// return shuffle needs). The best one the processor runs is chosen on first
// use; LORIVANE_BYTE_KERNELS=scalar or =sse2 in the environment forces one.
// A name that is unknown, or a table this processor cannot run, is ignored
// and the best is used: the choice changes speed, never what a text becomes.

#include <cstddef>
#include <cstdint>
#include <span>

// How many bytes equal one byte, and how many another.
struct ByteCounts {
    uint64_t first = 0, second = 0;
};

// Three bytes looked for at once.
struct ByteTrio {
    char a, b, c;
};

// Bytes taken from a source and written to a target.
struct CopiedBytes {
    size_t read = 0, written = 0;
};

// Where the bytes of a 64-byte window lie beyond ASCII, bit i for byte i.
struct Utf8WindowMasks {
    uint64_t beyond_ascii;  // bytes 0x80 and up
    uint64_t leads;         // bytes 0xC0 and up: where a sequence may start
};
constexpr size_t utf8_window = 64;

struct ByteKernels {
    const char* name;

    // Copies from[0, available) to to[0, room), leaving out every carriage
    // return, until either side is used up or just before a Ctrl-Z (0x1A),
    // which it leaves unread. Bytes of `to` after the ones written, within
    // the room, may be overwritten too.
    CopiedBytes (*drop_carriage_returns)(const char* from, size_t available, char* to, size_t room);

    // How many of the n bytes at p, from the first, are below 0x80.
    size_t (*ascii_run)(const unsigned char* p, size_t n);

    // The masks of the window of utf8_window bytes at p.
    Utf8WindowMasks (*utf8_window_masks)(const unsigned char* p);

    // How many of the n bytes equal a, and how many b: both in one pass.
    ByteCounts (*count_bytes)(const char* bytes, uint64_t n, char a, char b);

    // The first of the three bytes in [p, end), or end, adding the line feeds
    // before it to `line_feeds`.
    const char* (*find_first_of)(const char* p, const char* end, ByteTrio stops, uint64_t& line_feeds);

    // The same search, copying the bytes before the stop to `out` on the way
    // and advancing `out` past them. Wide steps are stored as they are
    // scanned, so up to 31 bytes after the copied ones may be overwritten
    // too, never at or beyond `out_end`: the caller writes its next output
    // there.
    const char* (*copy_to_first_of)(const char* p, const char* end, ByteTrio stops, char*& out, const char* out_end);
};

// The table in use: chosen on first use, thread-safely.
const ByteKernels& byte_kernels();

// Every table this processor runs, the best first; "scalar" always last.
std::span<const ByteKernels* const> available_byte_kernels();

// Puts `kernels` in use from now on. For tests and benchmarks, which run
// each table in turn; not while another thread loads a text.
void use_byte_kernels(const ByteKernels& kernels);
