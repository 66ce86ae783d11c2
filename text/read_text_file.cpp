#include "text/read_text_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/utf8_cp437.h"
#include "text/text_loading.h"
#include "text/text_memory.h"

namespace {
constexpr uint32_t transfer_size = 1000;

// A load looks for a quit request after each block of this size: a few
// milliseconds of work, so Ctrl-C ends even a load of gigabytes at once.
constexpr uint64_t quit_check_bytes = uint64_t{4} << 20;

struct OpenTextFile {
    TextFile file;
    ~OpenTextFile() { text_file_close(file); }
};

// Appends the file's text to `block`, never more than `capacity` bytes: a
// file that grew since its size was taken is cut at that size. Returns the
// bytes appended, or -1 when a read failed.
int64_t read_into_block(TextFile& file, char* block, uint64_t capacity, char* transfer) {
    uint64_t filled = 0, next_check = quit_check_bytes;
    while (filled < capacity) {
        uint64_t want = std::min<uint64_t>(transfer_size, capacity - filled);
        int64_t got = text_file_read(file, transfer, want);
        if (got < 0) return -1;
        if (got == 0) break;
        std::memcpy(block + filled, transfer, static_cast<size_t>(got));
        filled += static_cast<uint64_t>(got);
        if (filled >= next_check) {
            platform().check_quit();
            next_check = filled + quit_check_bytes;
        }
    }
    return static_cast<int64_t>(filled);
}

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of the block that starts at `from`: about quit_check_bytes on, but
// never inside a UTF-8 sequence. Four continuation bytes in a row are no
// UTF-8 at all, so the search back stops after three.
uint64_t block_end(const char* text, uint64_t from, uint64_t size) {
    uint64_t end = std::min(size, from + quit_check_bytes);
    for (int back = 0; back < 3 && end < size && is_continuation(text[end]); ++back) --end;
    return end;
}

bool text_is_utf8(const char* text, uint64_t size) {
    bool multi_byte = false;
    for (uint64_t from = 0, end; from < size; from = end) {
        end = block_end(text, from, size);
        Utf8Content content = utf8_content(std::string_view(text + from, end - from));
        if (content == Utf8Content::not_utf8) return false;
        multi_byte = multi_byte || content == Utf8Content::multi_byte;
        platform().check_quit();
    }
    return multi_byte;
}

// Converts the text where it lies: no character grows. Returns the new size.
uint64_t convert_to_cp437(char* text, uint64_t size) {
    uint64_t written = 0;
    for (uint64_t from = 0, end; from < size; from = end) {
        end = block_end(text, from, size);
        written += convert_utf8_to_cp437(text + from, end - from, text + written);
        platform().check_quit();
    }
    return written;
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

    OpenTextFile open;
    if (!text_file_open(path, open.file)) return nullptr;
    int64_t filled = read_into_block(open.file, block.get(), *size, transfer.get());
    if (filled < 0) return nullptr;
    uint64_t length = static_cast<uint64_t>(filled);
    if (text_is_utf8(block.get(), length)) length = convert_to_cp437(block.get(), length);
    block[length] = '\0';
    return block;
}
