#pragma once
// Every block a load holds (the transfer buffer, the raw text, the formatted
// text) comes from here, so that running out of memory is an ordinary
// result, none, and never an exception. Texts are addressed with 32-bit sizes
// and positions: a block larger than that is refused.

#include <cstdint>

#include "text/text_document.h"

constexpr uint64_t largest_text_block = UINT32_MAX;

// A block of `bytes` bytes, or none.
TextBlock allocate_text_block(uint64_t bytes);

// Tests make chosen allocations fail through this hook; null in the program.
extern bool (*text_allocation_fails)(uint64_t bytes);
