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
#include <utility>
#include <vector>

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
bool name_before(std::string_view a, std::string_view b) {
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
// comparing numbers. No name starts with a zero byte, so 0 and 1 are free
// to put "." and ".." first.
uint64_t sort_key_of(std::string_view name) {
    if (name == ".") return 0;
    if (name == "..") return 1;
    uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i)
        key = (key << 8) | (i < name.size() ? static_cast<unsigned char>(folded(name[i])) : 0u);
    return key;
}

// By key alone: a radix sort, one stable pass for each byte in which the
// keys differ. A comparing sort of a big folder cost as much as reading it.
void sort_by_key(std::vector<DirectoryNames::Entry>& entries) {
    auto byte_of = [](const DirectoryNames::Entry& e, int b) { return (e.sort_key >> (8 * b)) & 0xFF; };
    std::vector<size_t> counts(8 * 256);
    for (const DirectoryNames::Entry& e : entries)
        for (int b = 0; b < 8; ++b) ++counts[b * 256 + byte_of(e, b)];
    std::vector<DirectoryNames::Entry> sorted(entries.size());
    for (int b = 0; b < 8; ++b) {
        size_t* count = &counts[b * 256];
        if (count[byte_of(entries.front(), b)] == entries.size()) continue;  // every key has this byte
        for (size_t digit = 0, at = 0; digit < 256; ++digit) at += std::exchange(count[digit], at);
        for (const DirectoryNames::Entry& e : entries) sorted[count[byte_of(e, b)]++] = e;
        entries.swap(sorted);
    }
}

void sort_entries(DirectoryNames& listing) {
    auto name = [&](const DirectoryNames::Entry& e) { return std::string_view(listing.name_of(e)); };
    auto before = [&](const DirectoryNames::Entry& a, const DirectoryNames::Entry& b) {
        if (a.sort_key != b.sort_key) return a.sort_key < b.sort_key;
        return name_before(name(a), name(b));
    };
    std::vector<DirectoryNames::Entry>& entries = listing.entries;
    constexpr size_t radix_from = 1000;  // below, the counting costs more than it saves
    if (entries.size() < radix_from) {
        std::sort(entries.begin(), entries.end(), before);
        return;
    }
    sort_by_key(entries);
    // Names alike in their first eight bytes are ordered by the rest.
    for (auto run = entries.begin(); run != entries.end();) {
        auto end = std::find_if(run, entries.end(), [&](const auto& e) { return e.sort_key != run->sort_key; });
        if (end - run > 1) std::sort(run, end, before);
        run = end;
    }
}

// ---- reading ------------------------------------------------------------------

// Room for the listing by the directory's size, which most file systems
// give as the bytes its entries take: the blocks then grow without being
// copied. Only the memory written to is ever taken from the system.
void reserve_for(DirectoryNames& listing, int directory_fd) {
    constexpr size_t most = size_t{64} << 20;
    struct stat info {};
    if (::fstat(directory_fd, &info) != 0 || info.st_size <= 0) return;
    size_t bytes = std::min(static_cast<size_t>(info.st_size), most);
    listing.names.reserve(bytes);
    listing.entries.reserve(bytes / 16);
}

void append_entry(DirectoryNames& listing, std::string_view name, uint8_t attributes, uint8_t mark) {
    auto at = static_cast<uint32_t>(listing.names.size());
    listing.names.insert(listing.names.end(), name.begin(), name.end());
    listing.names.push_back('\0');
    listing.entries.push_back({sort_key_of(name), at, attributes, mark});
}

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

bool name_matches(std::string_view p, std::string_view n) {
    size_t p_dot = p.rfind('.');
    if (p_dot == std::string_view::npos) return part_matches(p, n);
    size_t n_dot = n.rfind('.');
    std::string_view n_base = n_dot == std::string_view::npos ? n : n.substr(0, n_dot);
    std::string_view n_ext = n_dot == std::string_view::npos ? std::string_view{} : n.substr(n_dot + 1);
    return part_matches(p.substr(0, p_dot), n_base) && part_matches(p.substr(p_dot + 1), n_ext);
}

DirectoryNames list_directory(const char* directory, const KeepEntry& keep, int* error) {
    DirectoryNames listing;
    if (error) *error = 0;
    std::unique_ptr<DIR, DirCloser> dir(::opendir(*directory ? directory : "."));
    if (!dir) {
        if (error) *error = errno;
        return listing;
    }
    int fd = ::dirfd(dir.get());
    reserve_for(listing, fd);
    bool root = is_root(fd);
    while (const dirent* entry = ::readdir(dir.get())) {
        const char* name = entry->d_name;
        if (is_dot_entry(name) && root) continue;
        uint8_t attributes = entry_attributes(fd, *entry);
        std::string_view whole(name);
        if (uint8_t mark = keep(whole, attributes)) append_entry(listing, whole, attributes, mark);
    }
    sort_entries(listing);
    return listing;
}

std::vector<FoundEntry> search_directory(const char* pattern_path, uint8_t search_attributes, int* error) {
    std::string_view whole(pattern_path);
    size_t slash = whole.rfind('/');
    std::string directory = slash == std::string_view::npos ? "." : std::string(whole.substr(0, slash + 1));
    std::string pattern = slash == std::string_view::npos ? std::string(whole) : std::string(whole.substr(slash + 1));
    DirectoryNames listing = list_directory(
        directory.c_str(),
        [&](std::string_view name, uint8_t attributes) -> uint8_t {
            return reported(attributes, search_attributes) && name_matches(pattern, name);
        },
        error);
    std::vector<FoundEntry> found;
    found.reserve(listing.entries.size());
    for (const DirectoryNames::Entry& entry : listing.entries)
        found.push_back({listing.name_of(entry), entry.attributes});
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
