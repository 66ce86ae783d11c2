#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

int file_error = 0;

namespace {
// Only regular files are texts: anything else fails as the system would
// fail reading it.
bool not_a_regular_file(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return false;
    file_error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return true;
}
}  // namespace

std::optional<uint64_t> file_size(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0) {
        file_error = errno;
        return std::nullopt;
    }
    if (not_a_regular_file(info)) return std::nullopt;
    file_error = 0;
    return static_cast<uint64_t>(info.st_size);
}

int open_regular_file(const char* path) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        file_error = errno;
        return -1;
    }
    struct stat info {};
    int status = ::fstat(fd, &info);
    if (status != 0 || not_a_regular_file(info)) {
        if (status != 0) file_error = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

int64_t read_file_bytes(int descriptor, char* target, size_t max) {
    ssize_t got;
    do {
        got = ::read(descriptor, target, max);
    } while (got < 0 && errno == EINTR);
    if (got < 0) file_error = errno;
    return got;
}

void close_file(int descriptor) {
    if (descriptor >= 0) ::close(descriptor);
}

void prepare_large_block(void* block, uint64_t size) {
    const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    uintptr_t first = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    uintptr_t last = (reinterpret_cast<uintptr_t>(block) + size) & ~(page - 1);
    if (last <= first) return;
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    // Every byte of the block is written by the load, so the pages are made
    // at once, in one call, rather than one fault at a time. Systems older
    // than this request refuse it and fall back to faulting.
#ifdef MADV_POPULATE_WRITE
    constexpr int populate_write = MADV_POPULATE_WRITE;
#else
    constexpr int populate_write = 23;  // the value since Linux 5.14, for older headers
#endif
    ::madvise(reinterpret_cast<void*>(first), last - first, populate_write);
}
