/*
 * Finds shipped data files by name, first as given and then in each of data_directories. Here that
 * list starts as the single folder LORIVANE_DATA_DIR set at build time, which is empty when the
 * build sets none.
 */
#include "platform/data_files.h"

#include <sys/stat.h>

#ifndef LORIVANE_DATA_DIR
#define LORIVANE_DATA_DIR ""
#endif

std::vector<std::string> data_directories = {LORIVANE_DATA_DIR};

namespace {
bool is_regular_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
}  // namespace

std::string find_data_file(const std::string& name) {
    // The name is tried as given first, so a relative name resolves against the current directory,
    // and only a regular file counts.
    if (is_regular_file(name)) return name;
    for (const std::string& dir : data_directories) {
        // Empty entries are skipped, so with the default empty folder only the name as given is
        // tried.
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + name;
        if (is_regular_file(candidate)) return candidate;
    }
    return {};
}

std::vector<std::string> data_search_places() {
    std::vector<std::string> places = {"."};
    for (const std::string& dir : data_directories)
        if (!dir.empty()) places.push_back(dir);
    return places;
}
