#include "text/read_text_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/files.h"
#include "text/text_memory.h"

namespace {
constexpr uint32_t transfer_size = 1000;

// Appends the file's text to `block`, never more than `capacity` bytes: a
// file that grew since its size was taken is cut at that size. Returns the
// bytes appended, or -1 when a read failed.
int64_t read_into_block(TextFile& file, char* block, uint64_t capacity, char* transfer) {
    uint64_t filled = 0;
    while (filled < capacity) {
        uint64_t want = std::min<uint64_t>(transfer_size, capacity - filled);
        int64_t got = text_file_read(file, transfer, want);
        if (got < 0) return -1;
        if (got == 0) break;
        std::memcpy(block + filled, transfer, static_cast<size_t>(got));
        filled += static_cast<uint64_t>(got);
    }
    return static_cast<int64_t>(filled);
}
}  // namespace

TextBlock read_text_file(const char* path) {
    TextBlock transfer = allocate_text_block(transfer_size);
    if (!transfer) return nullptr;
    std::optional<uint64_t> size = file_size(path);
    if (!size) return nullptr;
    // The block holds the size plus a NUL; past 32 bits the allocation refuses.
    TextBlock block = allocate_text_block(*size + 1);
    if (!block) return nullptr;

    TextFile file;
    if (!text_file_open(path, file)) return nullptr;
    int64_t filled = read_into_block(file, block.get(), *size, transfer.get());
    text_file_close(file);
    if (filled < 0) return nullptr;
    block[filled] = '\0';
    return block;
}
