/*
 * Reads and writes files whole. A read first checks that the descriptor is a regular file, then
 * reads up to the size that fstat reported. Every write first goes through write_temporary, which
 * fills a hidden file in the target's folder. The file is then moved into place by rename, which
 * replaces the target, or by place_without_replacing, which links it and falls back to rename only
 * where links are refused. If any step fails, the temporary name is unlinked and error is set to a
 * short reason built by reason.
 */
#include "platform/files/whole_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {
std::string reason(int error_number) {
    if (error_number == ENOENT) return "no such file";
    if (error_number == EACCES) return "permission denied";
    return std::strerror(error_number);
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that returns zero counts as a failure, so the loop cannot spin without making
        // progress.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A hidden temporary file beside `path`, filled with `bytes`; its name in
// `temporary`. The name is removed again when anything fails.
bool write_temporary(const std::string& path, std::string_view bytes, std::string& temporary, std::string& error) {
    std::string folder = folder_of(path);
    // folder_of returns "." without a slash, so "notes" becomes "./.notes.XXXXXX", while "a/b"
    // already gives "a/".
    if (folder.back() != '/') folder += '/';
    temporary = folder + "." + name_of(path) + ".XXXXXX";
    // mkstemp rewrites the X characters in place and needs a writable buffer; the chosen name is
    // copied back into temporary afterwards.
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) {
        error = reason(errno);
        return false;
    }
    temporary = name.data();
    // mkstemp makes the file private; a text file is as readable as any other.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    const bool written = write_all(descriptor, bytes);
    // errno is saved before close can change it: a failed write reports its own reason, and a
    // failed close reports close's reason.
    const int saved = errno;
    if (::close(descriptor) != 0 || !written) {
        error = reason(written ? errno : saved);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Puts the temporary file in place without replacing an existing one. A hard
// link fails when the name is taken, so no other writer can slip in between
// a check and the rename; file systems without links fall back to the check.
bool place_without_replacing(const std::string& temporary, const std::string& path, std::string& error) {
    if (::link(temporary.c_str(), path.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return true;
    }
    const int failed = errno;
    // file_exists uses lstat, so a dangling symbolic link at path also counts as the name being
    // taken.
    if (failed == EEXIST || file_exists(path)) {
        error = "already exists";
    } else if (failed == EPERM || failed == ENOTSUP || failed == EOPNOTSUPP) {
        if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
        error = reason(errno);
    } else {
        error = reason(failed);
    }
    ::unlink(temporary.c_str());
    return false;
}
}  // namespace

bool read_whole_file(const std::string& path, std::string& bytes, std::string& error) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = reason(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "is a directory" : "not a regular file";
        ::close(descriptor);
        return false;
    }
    // The size comes from fstat: a file that shrinks during the read is cut at done, and one that
    // grows is read only up to its earlier size.
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = reason(errno);
            ::close(descriptor);
            return false;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    bytes.resize(done);
    ::close(descriptor);
    return true;
}

bool file_exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool write_whole_file(const std::string& path, std::string_view bytes, WriteMode mode, std::string& error) {
    std::string temporary;
    if (!write_temporary(path, bytes, temporary, error)) return false;
    if (mode == WriteMode::keep_existing) return place_without_replacing(temporary, path, error);
    if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
    error = reason(errno);
    ::unlink(temporary.c_str());
    return false;
}
