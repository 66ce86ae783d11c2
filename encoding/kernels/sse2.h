#pragma once
// The SSE2 kernels (with SSSE3's shuffle for carriage returns), built on
// x86-64 only; select.cpp offers them where the processor has SSSE3.

#include "encoding/kernels/byte_kernels.h"

extern const ByteKernels sse2_byte_kernels;
