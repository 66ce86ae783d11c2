#include "text/text_memory.h"

#include <new>

bool (*text_allocation_fails)(uint64_t bytes) = nullptr;

TextBlock allocate_text_block(uint64_t bytes) {
    if (bytes > largest_text_block) return nullptr;
    if (text_allocation_fails && text_allocation_fails(bytes)) return nullptr;
    return TextBlock(new (std::nothrow) char[bytes]);
}
