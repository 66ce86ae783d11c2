#pragma once
// Building directory trees of the real file system for the listing and
// requester tests.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

inline std::string make_dir(const TempDir& dir, const std::string& name) {
    std::string path = dir.path() + "/" + name;
    std::filesystem::create_directories(path);
    return path;
}

inline std::string canonical_path(const std::string& path) { return std::filesystem::canonical(path).string(); }

// A tree with every kind of entry the search tells apart:
//   directories sub, Zed, .git (hidden), link (a link to sub), notes.TXT
//   files b.txt, A.TXT, c.asc, ro.txt (no write permission), .hid.txt (hidden)
//   others: broken (a link to nothing), pipe (a FIFO)
inline void make_mixed_tree(const TempDir& dir) {
    for (const char* d : {"sub", "Zed", ".git", "notes.TXT"}) make_dir(dir, d);
    for (const char* f : {"b.txt", "A.TXT", "c.asc", "ro.txt", ".hid.txt"}) dir.write(f, "x");
    ::chmod((dir.path() + "/ro.txt").c_str(), 0444);
    std::filesystem::create_directory_symlink(dir.path() + "/sub", dir.path() + "/link");
    std::filesystem::create_symlink(dir.path() + "/nowhere", dir.path() + "/broken");
    ::mkfifo((dir.path() + "/pipe").c_str(), 0644);
}
