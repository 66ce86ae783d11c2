#pragma once
// The scalar kernels, one at a time: the "scalar" table, and the tails that
// the wider tables leave over (the last bytes, fewer than a step).

#include "encoding/kernels/byte_kernels.h"

extern const ByteKernels scalar_byte_kernels;

CopiedBytes scalar_drop_carriage_returns(const char* from, size_t available, char* to, size_t room);
size_t scalar_ascii_run(const unsigned char* p, size_t n);
ByteCounts scalar_count_bytes(const char* bytes, uint64_t n, char a, char b);
const char* scalar_find_first_of(const char* p, const char* end, ByteTrio stops, uint64_t& line_feeds);
const char* scalar_copy_to_first_of(const char* p, const char* end, ByteTrio stops, char*& out, const char* out_end);
