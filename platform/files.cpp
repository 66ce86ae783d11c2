/*
 * Reads text files through the read-ahead buffer held in TextFile. text_file_open opens the file
 * without blocking and accepts only a regular file. text_file_read copies buffered bytes with
 * every carriage return dropped, calling refill when the buffer is used up, and text_file_close
 * releases the descriptor. The data ends at the end of the file or at the first Ctrl-Z, after
 * which at_end stops any further reads.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

namespace {
constexpr char carriage_return = '\r';
constexpr char ctrl_z = 0x1A;

// Refills the read-ahead buffer. The data ends before the first Ctrl-Z, so
// a buffer holding one is cut there and nothing more is read.
bool refill(TextFile& file) {
    ssize_t got;
    // A read interrupted by a signal is retried.
    do {
        got = ::read(file.descriptor, file.ahead, sizeof file.ahead);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return false;
    file.next = 0;
    file.filled = static_cast<size_t>(got);
    // A read of zero bytes is the end of the file.
    if (got == 0) file.at_end = true;
    if (const void* z = std::memchr(file.ahead, ctrl_z, file.filled)) {
        // With 100 bytes read and a Ctrl-Z at offset 40, `filled` becomes 40, and bytes from
        // offset 40 on are never delivered.
        file.filled = static_cast<size_t>(static_cast<const char*>(z) - file.ahead);
        file.at_end = true;
    }
    return true;
}
}  // namespace

std::optional<uint64_t> file_size(const char* path) {
    struct stat info {};
    // Anything that is not a regular file reports no size, just as a missing file does.
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

bool text_file_open(const char* path, TextFile& file) {
    // Resets every field to its default, clearing a previous file's buffer position and end flag.
    file = {};
    // Non-blocking, so that a pipe put in the file's place cannot hang the open.
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    file.descriptor = fd;
    return true;
}

int64_t text_file_read(TextFile& file, char* target, size_t max) {
    size_t delivered = 0;
    while (delivered < max) {
        if (file.next == file.filled) {
            if (file.at_end) break;
            if (!refill(file)) return -1;
            continue;
        }
        const char* from = file.ahead + file.next;
        size_t run = std::min(file.filled - file.next, max - delivered);
        // A carriage return ends the copied run and is skipped, so "ab\r\ncd" is delivered as
        // "ab\ncd" and a lone CR vanishes.
        const void* cr = std::memchr(from, carriage_return, run);
        size_t kept = cr ? static_cast<size_t>(static_cast<const char*>(cr) - from) : run;
        std::memcpy(target + delivered, from, kept);
        delivered += kept;
        file.next += kept + (cr ? 1 : 0);
    }
    // Fewer than `max` bytes come back only at the end of the data, and 0 means nothing is left.
    return static_cast<int64_t>(delivered);
}

void text_file_close(TextFile& file) {
    if (file.descriptor >= 0) ::close(file.descriptor);
    // Setting -1 makes a second close do nothing.
    file.descriptor = -1;
}
