/*
 * Reads a file into a string whose size is set by the caller's limit: read_small_file opens the
 * file and turns away directories, and read_all fills the buffer and then cuts it down to the
 * bytes that arrived.
 */
#include "platform/files/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
// Reads until `bytes` is full or the file ends; false on a read error.
bool read_all(int descriptor, std::string& bytes) {
    size_t have = 0;
    while (have < bytes.size()) {
        ssize_t got = ::read(descriptor, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        have += static_cast<size_t>(got);
    }
    bytes.resize(have);
    return true;
}
}  // namespace

std::optional<std::string> read_small_file(const char* path, size_t max) {
    int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status;
    std::optional<std::string> result;
    if (::fstat(descriptor, &status) == 0 && !S_ISDIR(status.st_mode)) {
        // The buffer starts at full size and is cut to what was read, so a file longer than max
        // gives only its first max bytes.
        std::string bytes(max, '\0');
        if (read_all(descriptor, bytes)) result = std::move(bytes);
    }
    ::close(descriptor);
    return result;
}
