/*
 * Serves text-mode reads from a 32 KB read-ahead buffer. text_file_read drains it through
 * copy_dos_text and refills it from the file when it runs out, until the caller's count is met or
 * the data ends. at_end, next and filled carry that state between calls, and text_file_open resets
 * them.
 */
#include "text/text_file.h"

#include "encoding/dos_text.h"
#include "platform/files/files.h"

namespace {
bool refill(TextFile& file) {
    const int64_t got = read_file_bytes(file.descriptor, file.ahead, sizeof file.ahead);
    if (got < 0) return false;
    file.next = 0;
    file.filled = static_cast<size_t>(got);
    // A zero-byte read marks the end, so once this buffer is drained the read loop stops.
    if (got == 0) file.at_end = true;
    return true;
}
}  // namespace

bool text_file_open(const char* path, TextFile& file) {
    file.at_end = false;
    file.next = file.filled = 0;
    file.descriptor = open_regular_file(path);
    return file.descriptor >= 0;
}

int64_t text_file_read(TextFile& file, char* target, size_t max) {
    size_t delivered = 0;
    while (delivered < max) {
        if (file.next == file.filled) {
            if (file.at_end) break;
            if (!refill(file)) return -1;
            continue;
        }
        const DosTextCopy copied =
            copy_dos_text(file.ahead + file.next, file.filled - file.next, target + delivered, max - delivered);
        // Read and written counts differ because carriage returns are dropped.
        file.next += copied.read;
        delivered += copied.written;
        if (copied.ended) {
            // Nothing after a Ctrl-Z is text: nothing more is read.
            file.at_end = true;
            file.next = file.filled;
        }
    }
    return static_cast<int64_t>(delivered);
}

void text_file_close(TextFile& file) {
    close_file(file.descriptor);
    file.descriptor = -1;
}
