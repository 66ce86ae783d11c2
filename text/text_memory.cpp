/*
 * Allocates text blocks without throwing. Sizes past the 32-bit limit, requests the hook fails and
 * failed nothrow allocations give none, and blocks of 4 MiB or more are passed to
 * prepare_large_block.
 */
#include "text/text_memory.h"

#include <new>

#include "platform/files/files.h"

bool (*text_allocation_fails)(uint64_t bytes) = nullptr;

TextBlock allocate_text_block(uint64_t bytes) {
    if (bytes > largest_text_block) return nullptr;
    if (text_allocation_fails && text_allocation_fails(bytes)) return nullptr;
    TextBlock block(new (std::nothrow) char[bytes]);
    constexpr uint64_t large_block = 4u << 20;
    if (block && bytes >= large_block) prepare_large_block(block.get(), bytes);
    return block;
}
