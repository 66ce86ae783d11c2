#include "encoding/dos_text.h"

#include "encoding/kernels/byte_kernels.h"

DosTextCopy copy_dos_text(const char* from, size_t available, char* to, size_t room) {
    const CopiedBytes copied = byte_kernels().drop_carriage_returns(from, available, to, room);
    DosTextCopy result{copied.read, copied.written, false};
    // The kernel stops just before a Ctrl-Z; when room ran out first, a
    // Ctrl-Z next in line is taken now rather than by the next call.
    if (result.read < available && from[result.read] == dos_end_of_text) {
        result.read += 1;
        result.ended = true;
    }
    return result;
}
