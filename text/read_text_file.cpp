#include "text/read_text_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "encoding/utf8_cp437.h"
#include "platform/files/files.h"
#include "platform/platform.h"
#include "text/text_file.h"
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

// How a file's text goes into its block: converted from UTF-8 while that is
// still possible, or as the bytes it is.
enum class Reading { utf8, bytes };

struct BlockRead {
    bool failed = false;      // a read failed
    bool read_again = false;  // not UTF-8 after all, with some of it converted
    uint64_t length = 0;
};

// Appends the file's text to `block`, never taking more than `capacity`
// bytes from it: a file that grew since its size was taken is cut at that
// size. Read as UTF-8, the text is converted piece by piece while it is in
// the transfer buffer, so a text costs one pass however it is written; the
// first byte that is no UTF-8 turns the rest into plain copying, or, when
// something was already converted, asks for the file to be read again as
// bytes. What a piece leaves unconverted waits at the start of the buffer
// for the next transfer; an empty transfer ends the text.
BlockRead read_into_block(TextFile& file, char* block, uint64_t capacity, char* transfer, Reading reading) {
    Utf8Stream utf8;
    BlockRead result;
    uint64_t taken_in = 0, next_check = quit_check_bytes;
    size_t waiting = 0;
    for (bool last = false; !last;) {
        int64_t got = 0;
        if (taken_in < capacity) {
            got = text_file_read(file, transfer + waiting,
                                 std::min<uint64_t>(transfer_size - waiting, capacity - taken_in));
            if (got < 0) return {.failed = true};
        }
        last = got == 0;
        taken_in += static_cast<uint64_t>(got);
        size_t have = waiting + static_cast<size_t>(got), converted = 0;
        waiting = 0;
        if (reading == Reading::utf8) {
            size_t written = 0;  // size_t is narrower than the length where memory is 32-bit
            converted = utf8.convert(transfer, have, block + result.length, written, last);
            result.length += written;
            const bool no_utf8 = utf8.failed() || (last && converted < have);
            if (no_utf8 && utf8.saw_multi_byte()) return {.read_again = true};
            if (no_utf8) {
                reading = Reading::bytes;  // all ASCII so far, which came out as it went in
            } else {
                waiting = have - converted;
                std::memmove(transfer, transfer + converted, waiting);
                converted = have;
            }
        }
        std::memcpy(block + result.length, transfer + converted, have - converted);
        result.length += have - converted;
        if (taken_in >= next_check) {
            platform().check_quit();
            next_check = taken_in + quit_check_bytes;
        }
    }
    return result;
}

BlockRead read_file_into_block(const char* path, char* block, uint64_t capacity, char* transfer, Reading reading) {
    OpenTextFile open;
    if (!text_file_open(path, open.file)) return {.failed = true};
    return read_into_block(open.file, block, capacity, transfer, reading);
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

    BlockRead read = read_file_into_block(path, block.get(), *size, transfer.get(), Reading::utf8);
    if (read.read_again) read = read_file_into_block(path, block.get(), *size, transfer.get(), Reading::bytes);
    if (read.failed) return nullptr;
    const uint64_t length = read.length;
    block[length] = '\0';
    return block;
}
