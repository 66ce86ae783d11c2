#pragma once
// Reading a directory into a list of entries and drawing windows of it.

#include <cstdint>
#include <vector>

#include "platform/files/directory_search.h"

struct DirEntry {
    const char* name;  // the name on disk, or "(Parent Dir)" for the parent directory
    uint8_t attributes;
    DirEntry* previous;
    DirEntry* next;
    const char* shown = nullptr;  // the name as shown where it differs from the name on disk
};

// A directory's entries, linked in list order, with the memory that holds
// them and their names: one block each, however long the list.
struct DirList {
    std::vector<DirEntry> entries;
    std::vector<char> names;  // the names on disk that entries point into
    std::vector<char> shown;  // the names as shown that differ from those, likewise

    DirEntry* first() { return entries.empty() ? nullptr : entries.data(); }
};

// Links the entries in the order they stand, the first without a previous
// and the last without a next.
void link_dir_list(DirList& list);

// The name as the lists show it.
inline const char* shown_name(const DirEntry& entry) { return entry.shown ? entry.shown : entry.name; }

constexpr int kind_directory = 0;
constexpr int kind_file = 1;

constexpr const char* parent_dir_name = "(Parent Dir)";
// The shipped samples folder, offered in every other folder's list.
constexpr const char* samples_dir_name = "(Samples)";
constexpr int entry_rows = 10;
constexpr int entry_width = 17;
constexpr int text_field_cells = 31;

// Every subdirectory of `path` (the parent as "(Parent Dir)", then the samples
// folder as "(Samples)" when there is one and `path` is not it), then the files
// whose names as shown match `mask`, each kind sorted by name; none when there
// is neither. `path` ends with "/". A folder that cannot be read gives only
// "(Parent Dir)" (nothing in the root), and its reason (errno) in `error`,
// when given; else `error` is 0. A folder too big for the memory left is
// one that cannot be read (ENOMEM).
DirList read_directory(const char* path, const char* mask, int* error = nullptr);

// Draws the entries of `kind` from number `first` (counted from 1) in ten
// rows of 17 cells at (column, row), blanking the rows left over. Returns the
// number of such entries from `first` to the end of the list.
int draw_entry_list(int column, int row, uint8_t attribute, const DirEntry* first_entry, int first, int kind);

// The n-th entry of `kind`, counted from 1, or none.
DirEntry* nth_entry_of_kind(DirEntry* first_entry, int n, int kind);

// The number of the first entry of `kind` after number `after` whose name
// as shown starts with `letter` in either case, else of the first such entry from
// the top; 0 when there is none.
int next_entry_starting_with(const DirEntry* first_entry, int kind, int after, char letter);

// A text cut to fit its cells shows where: a name loses its end, and its
// last cell shows "»"; a path loses its start, and its first cell shows "«".
constexpr char cut_marker = '\xAF';
constexpr char cut_front_marker = '\xAE';

// The name in `cells` cells, cut with the marker when longer, then spaces.
void put_name_cut(int column, int row, uint8_t attribute, const char* name, int cells);

// The last 30 characters of `text` (the first cell "«" when there are more),
// then spaces up to 31 cells.
void draw_text_field(int column, int row, uint8_t attribute, const char* text);
