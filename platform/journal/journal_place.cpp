/*
 * Decides whether the journal is wanted and which file it lives in, from a command-line switch and
 * three environment values, and creates the folders leading to that file.
 * journal_request_from_environment only reads the variables and passes them to journal_request,
 * which uses default_journal_path when no file is named; make_journal_folders then takes the
 * chosen path.
 */
#include "platform/journal/journal_place.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
const char default_file[] = "/lorivane/journal.sqlite3";

std::string default_journal_path(const char* xdg_state_home, const char* home) {
    // The base directory rules ignore a relative XDG_STATE_HOME.
    if (xdg_state_home && xdg_state_home[0] == '/') return std::string(xdg_state_home) + default_file;
    // With HOME unset as well, the result is the relative path
    // ".local/state/lorivane/journal.sqlite3".
    return std::string(home ? home : "") + "/.local/state" + default_file;
}
}  // namespace

JournalRequest journal_request(bool switch_given, const char* env_journal, const char* xdg_state_home,
                               const char* home) {
    JournalRequest request;
    // Empty or "0" is the same as unset, so the variable can be switched off.
    const bool env_on = env_journal && env_journal[0] && std::strcmp(env_journal, "0") != 0;
    // "1" asks for the default file, while any other value, such as "/tmp/j.db", is used as the
    // path itself.
    const bool env_names_file = env_on && std::strcmp(env_journal, "1") != 0;
    request.asked = switch_given || env_on;
    if (!request.asked) return request;
    request.path = env_names_file ? std::string(env_journal) : default_journal_path(xdg_state_home, home);
    return request;
}

JournalRequest journal_request_from_environment(bool switch_given) {
    return journal_request(switch_given, std::getenv("LORIVANE_JOURNAL"), std::getenv("XDG_STATE_HOME"),
                           std::getenv("HOME"));
}

int make_journal_folders(const std::string& path) {
    // Searching from index 1 skips a leading slash, so "/a/b/f" makes "/a" then "/a/b" but never
    // the file itself; for a relative "a/b/f" the first folder is "a".
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}
