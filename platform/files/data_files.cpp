/*
 * Locates shipped data files and the samples folder. data_directories is filled during static
 * initialisation from standard_data_directories. That list holds $LORIVANE_DATA_DIR when set, the
 * data folder relative to the executable found through /proc/self/exe, and the source data folder
 * when the executable lies inside the build folder. find_data_file, data_search_places and
 * samples_directory each walk that list in order, skipping empty entries.
 */
#include "platform/files/data_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

// Set by the build: the source data folder, the build folder, and the data
// folder relative to the installed executable's folder.
#ifndef LORIVANE_SOURCE_DATA_DIR
#define LORIVANE_SOURCE_DATA_DIR ""
#endif
#ifndef LORIVANE_BUILD_DIR
#define LORIVANE_BUILD_DIR ""
#endif
#ifndef LORIVANE_DATA_DIR_FROM_BIN
#define LORIVANE_DATA_DIR_FROM_BIN "../share/lorivane"
#endif

namespace {
bool is_regular_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string running_executable() {
    std::error_code error;
    // When the link cannot be read, the result is empty and only the environment folder gets
    // listed.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.string();
}

bool inside(const std::string& path, const std::string& folder) {
    // The '/' test stops "/build" from matching "/build2/x", and an empty folder never contains
    // anything.
    return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}
}  // namespace

std::vector<std::string> standard_data_directories() {
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("LORIVANE_DATA_DIR"); env && *env) dirs.push_back(env);
    std::string exe = running_executable();
    if (!exe.empty()) {
        // An executable at /usr/local/bin/lorivane with "../share/lorivane" gives
        // /usr/local/bin/../share/lorivane, which lexically_normal turns into
        // /usr/local/share/lorivane.
        std::filesystem::path beside = std::filesystem::path(exe).parent_path() / LORIVANE_DATA_DIR_FROM_BIN;
        dirs.push_back(beside.lexically_normal().string());
        // With the default empty build folder, `inside` is false and the source folder is never
        // added.
        if (inside(exe, LORIVANE_BUILD_DIR)) dirs.push_back(LORIVANE_SOURCE_DATA_DIR);
    }
    return dirs;
}

std::vector<std::string> data_directories = standard_data_directories();

std::string find_data_file(const std::string& name) {
    if (is_regular_file(name)) return name;
    for (const std::string& dir : data_directories) {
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

std::string samples_directory() {
    for (const std::string& dir : data_directories) {
        if (dir.empty()) continue;
        std::error_code error;
        // canonical resolves links and sets `error` when the path does not exist; is_directory
        // then refuses a file named "samples".
        std::filesystem::path samples = std::filesystem::canonical(std::filesystem::path(dir) / "samples", error);
        if (!error && std::filesystem::is_directory(samples, error)) return samples.string() + "/";
    }
    return {};
}
