#include "importer/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {
// The temporary file being written, for the signal handler: a fixed buffer,
// since the handler may only read memory and call async-signal-safe functions.
char pending_temporary[4096 + 16];
volatile sig_atomic_t temporary_exists = 0;
// A file written whole that a signal still removes (see remove_written_file_on_signal).
char pending_written[4096 + 256];
volatile sig_atomic_t written_pending = 0;

void remove_temporary_and_end(int signal_number) {
    if (temporary_exists) ::unlink(pending_temporary);
    if (written_pending) ::unlink(pending_written);
    static const char message[] = "lorivane-import: interrupted; nothing written\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, message, sizeof message - 1);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string reason(int error_number, const std::string& path) {
    switch (error_number) {
    case ENOENT: return "no such folder " + folder_of(path);
    case EACCES: return "permission denied";
    case EFBIG: return "file too large";
    case ENOSPC: return "no space left on the device";
    default: return std::strerror(error_number);
    }
}

bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void forget_temporary() {
    if (temporary_exists) ::unlink(pending_temporary);
    temporary_exists = 0;
}

// Creates the temporary file beside `path` and opens it; its name goes
// where the signal handler finds it before the file exists.
int create_temporary(const std::string& path, std::string& error) {
    const std::string name = folder_of(path) + ".lvXXXXXX";
    if (name.size() >= sizeof pending_temporary) {
        error = "name too long";
        return -1;
    }
    sigset_t all, before;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &before);
    std::memcpy(pending_temporary, name.c_str(), name.size() + 1);
    const int descriptor = ::mkstemp(pending_temporary);
    const int saved = errno;
    temporary_exists = descriptor >= 0;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (descriptor < 0) error = reason(saved, path);
    return descriptor;
}

bool fill_temporary(int descriptor, const std::string& path, std::string_view bytes, std::string& error) {
    // mkstemp makes the file private; a text file is as readable as any other.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    const bool written = write_all(descriptor, bytes);
    const int saved = errno;
    const bool closed = ::close(descriptor) == 0;
    if (written && closed) return true;
    error = reason(written ? errno : saved, path);
    return false;
}

// A hard link fails when the name is taken, so no other writer can slip in
// between a check and the rename; file systems without links fall back to
// the check.
bool place_without_replacing(const std::string& path, std::string& error) {
    if (::link(pending_temporary, path.c_str()) == 0) return true;
    const int failed = errno;
    struct stat info {};
    if (failed == EEXIST || ::lstat(path.c_str(), &info) == 0) {
        error = "already exists";
        return false;
    }
    if ((failed == EPERM || failed == ENOTSUP || failed == EOPNOTSUPP) &&
        ::rename(pending_temporary, path.c_str()) == 0) {
        temporary_exists = 0;
        return true;
    }
    error = reason(failed == EPERM ? errno : failed, path);
    return false;
}

// A test hook: with LORIVANE_IMPORT_STOP_BEFORE_RENAME set, the importer
// stops itself once the temporary file is whole and before it is renamed, so
// that a test can send a signal while the file exists instead of racing a
// write that takes microseconds. Unset, as in every normal run, it does
// nothing.
void stop_for_tests_before_rename() {
    if (std::getenv("LORIVANE_IMPORT_STOP_BEFORE_RENAME")) ::raise(SIGSTOP);
}

bool place(const std::string& path, bool replace, std::string& error) {
    if (!replace) return place_without_replacing(path, error);
    if (::rename(pending_temporary, path.c_str()) == 0) {
        temporary_exists = 0;
        return true;
    }
    error = reason(errno, path);
    return false;
}
}  // namespace

void prepare_output_signals() {
    std::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = remove_temporary_and_end;
    sigfillset(&action.sa_mask);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal_number, &action, nullptr);
}

bool write_output_file(const std::string& path, std::string_view bytes, bool replace, std::string& error) {
    const int descriptor = create_temporary(path, error);
    if (descriptor < 0) return false;
    if (!fill_temporary(descriptor, path, bytes, error)) {
        forget_temporary();
        return false;
    }
    stop_for_tests_before_rename();
    const bool placed = place(path, replace, error);
    forget_temporary();
    return placed;
}

void remove_written_file_on_signal(const std::string& path) {
    if (path.size() >= sizeof pending_written) return;
    sigset_t all, before;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &before);
    std::memcpy(pending_written, path.c_str(), path.size() + 1);
    written_pending = 1;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

void keep_written_file() { written_pending = 0; }

bool same_file(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}
