#pragma once
// Directory searches as the program knows them from PC file systems: entries
// with a name and an attribute byte, chosen by a search attribute and a
// pattern with "*" and "?".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Attribute bits of a directory entry. On this file system: directory for
// directories (symbolic links followed), hidden for names starting with ".",
// system for anything that is neither a regular file nor a directory
// (devices, sockets, pipes, broken links), archive for regular files. No
// entry is a volume label, and none is marked read-only: finding that out
// costs a look-up per entry, and nothing shows it.
constexpr uint8_t attr_read_only = 0x01;
constexpr uint8_t attr_hidden = 0x02;
constexpr uint8_t attr_system = 0x04;
constexpr uint8_t attr_volume = 0x08;
constexpr uint8_t attr_directory = 0x10;
constexpr uint8_t attr_archive = 0x20;

struct FoundEntry {
    std::string name;
    uint8_t attributes = 0;
};

// The entries of the directory named by `pattern_path` up to its last "/"
// (the current directory when it has none) whose names match the pattern
// after it. Ordinary, read-only and archive entries are always reported;
// hidden, system and directory entries only when `search_attributes` has
// their bit. "." and ".." come first, except in the root, which has neither;
// the rest is sorted by name. Empty when the directory cannot be read; then
// `error`, when given, receives the system's reason (errno), else 0.
std::vector<FoundEntry> search_directory(const char* pattern_path, uint8_t search_attributes, int* error = nullptr);

// A directory's entries kept in two blocks of memory, not a string each: a
// folder of a hundred thousand names costs a few allocations and little
// more memory than the names themselves.
struct DirectoryNames {
    struct Entry {
        uint64_t sort_key;  // orders the entry (its name's first bytes, folded)
        uint32_t name_at;   // where its name starts in `names`
        uint8_t attributes;
        uint8_t mark;  // what `keep` said of it
    };
    std::vector<char> names;  // every kept name, each ended by '\0'
    std::vector<Entry> entries;

    const char* name_of(const Entry& entry) const { return names.data() + entry.name_at; }
};

// Decides from a name and its attributes whether an entry is kept: 0
// leaves it out, any other value keeps it, as its mark. The mark tells the
// caller what it found out about the name while the name was at hand, so
// that it need not read the name again.
using KeepEntry = std::function<uint8_t(std::string_view name, uint8_t attributes)>;

// The entries of `directory` (a path, with or without a final "/") that
// `keep` takes, in the order search_directory gives: "." and ".." first
// (the root has neither), the rest by name. Empty when the directory cannot
// be read; then `error`, when given, receives the reason (errno), else 0.
// Throws std::bad_alloc when the memory runs out.
DirectoryNames list_directory(const char* directory, const KeepEntry& keep, int* error = nullptr);

// The pattern test of search_directory. Letters match in either case. "*"
// matches any run of characters, "?" any one character, or none where the
// name part has run out. A pattern with a "." matches the parts before and
// after the name's last "." separately, a name without a "." having an empty
// second part: "*.*" matches every name, "*.TXT" matches "a.b.txt".
bool name_matches(std::string_view pattern, std::string_view name);

// True when both paths name one directory (links followed); false when
// either cannot be reached.
bool same_directory(const char* a, const char* b);

// True when `path` names a regular file (links followed).
bool is_regular_file(const char* path);

// The current directory as an absolute path without a final "/" (just "/"
// in the root); empty when it cannot be found.
std::string current_directory();
