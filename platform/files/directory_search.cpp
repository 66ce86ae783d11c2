#include "platform/files/directory_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// ---- pattern matching -------------------------------------------------------

bool same_letter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// One part of a name against one part of a pattern; on running out of name,
// the pattern may go on only with "*" and "?".
bool part_matches(std::string_view pattern, std::string_view name) {
    constexpr size_t none = std::string_view::npos;
    size_t p = 0, n = 0, star = none, star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_n = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || same_letter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (star != none) {
            p = star + 1;  // let the last "*" take one more character
            n = ++star_n;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
    return p == pattern.size();
}

// ---- entries ----------------------------------------------------------------

bool is_dot_entry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// The kind as the directory entry itself tells it; a look-up only where the
// file system leaves it unknown or a link has to be followed. A folder of a
// hundred thousand files is listed at the pace of reading it.
uint8_t kind_attribute(int directory_fd, const dirent& entry) {
    switch (entry.d_type) {
    case DT_DIR: return attr_directory;
    case DT_REG: return attr_archive;
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return attr_system;
    }
    struct stat info {};
    if (::fstatat(directory_fd, entry.d_name, &info, 0) != 0) return attr_system;  // broken link, or gone
    if (S_ISDIR(info.st_mode)) return attr_directory;
    return S_ISREG(info.st_mode) ? attr_archive : attr_system;
}

uint8_t entry_attributes(int directory_fd, const dirent& entry) {
    const char* name = entry.d_name;
    uint8_t hidden = name[0] == '.' && !is_dot_entry(name) ? attr_hidden : 0;
    return hidden | kind_attribute(directory_fd, entry);
}

// The root is the directory that is its own parent.
bool is_root(int directory_fd) {
    struct stat self {
    }, parent{};
    return ::fstat(directory_fd, &self) == 0 && ::fstatat(directory_fd, "..", &parent, 0) == 0 &&
           self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
}

bool reported(uint8_t attributes, uint8_t search_attributes) {
    constexpr uint8_t on_request = attr_hidden | attr_system | attr_volume | attr_directory;
    return (attributes & on_request & ~search_attributes) == 0;
}

// ---- order --------------------------------------------------------------------

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// By name in either case (ASCII letters), then byte by byte.
bool name_before(const std::string& a, const std::string& b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        auto x = static_cast<unsigned char>(folded(a[i])), y = static_cast<unsigned char>(folded(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// The first eight bytes of a name, folded, as one number that orders as
// name_before does: a folder of a hundred thousand names is sorted mostly by
// comparing numbers, and each name is moved once, not at every swap.
struct SortKey {
    uint64_t prefix;
    uint32_t index;
};

uint64_t folded_prefix(const std::string& name) {
    uint64_t prefix = 0;
    for (size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < name.size() ? static_cast<unsigned char>(folded(name[i])) : 0u);
    return prefix;
}

// "." and ".." first, then the rest by name.
void sort_entries(std::vector<FoundEntry>& found) {
    size_t first = 0;
    for (size_t i = 0; i < found.size(); ++i)
        if (is_dot_entry(found[i].name.c_str())) std::swap(found[i], found[first++]);
    if (first == 2 && found[0].name == "..") std::swap(found[0], found[1]);
    std::vector<SortKey> keys;
    keys.reserve(found.size() - first);
    for (size_t i = first; i < found.size(); ++i)
        keys.push_back({folded_prefix(found[i].name), static_cast<uint32_t>(i)});
    std::sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return name_before(found[a.index].name, found[b.index].name);
    });
    std::vector<FoundEntry> sorted;
    sorted.reserve(found.size());
    for (size_t i = 0; i < first; ++i) sorted.push_back(std::move(found[i]));
    for (const SortKey& key : keys) sorted.push_back(std::move(found[key.index]));
    found = std::move(sorted);
}

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

bool name_matches(const char* pattern, const char* name) {
    std::string_view p(pattern), n(name);
    size_t p_dot = p.rfind('.');
    if (p_dot == std::string_view::npos) return part_matches(p, n);
    size_t n_dot = n.rfind('.');
    std::string_view n_base = n_dot == std::string_view::npos ? n : n.substr(0, n_dot);
    std::string_view n_ext = n_dot == std::string_view::npos ? std::string_view{} : n.substr(n_dot + 1);
    return part_matches(p.substr(0, p_dot), n_base) && part_matches(p.substr(p_dot + 1), n_ext);
}

std::vector<FoundEntry> search_directory(const char* pattern_path, uint8_t search_attributes, int* error) {
    std::string_view whole(pattern_path);
    size_t slash = whole.rfind('/');
    std::string directory = slash == std::string_view::npos ? "." : std::string(whole.substr(0, slash + 1));
    std::string pattern = slash == std::string_view::npos ? std::string(whole) : std::string(whole.substr(slash + 1));

    std::vector<FoundEntry> found;
    if (error) *error = 0;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
    if (!dir) {
        if (error) *error = errno;
        return found;
    }
    int fd = ::dirfd(dir.get());
    bool root = is_root(fd);
    while (const dirent* entry = ::readdir(dir.get())) {
        const char* name = entry->d_name;
        if (is_dot_entry(name) && root) continue;
        if (!name_matches(pattern.c_str(), name)) continue;
        uint8_t attributes = entry_attributes(fd, *entry);
        if (reported(attributes, search_attributes)) found.push_back({name, attributes});
    }
    sort_entries(found);
    return found;
}

bool is_regular_file(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool same_directory(const char* a, const char* b) {
    struct stat first {}, second {};
    return ::stat(a, &first) == 0 && ::stat(b, &second) == 0 && S_ISDIR(first.st_mode) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string current_directory() {
    std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
    return cwd ? std::string(cwd.get()) : std::string();
}
