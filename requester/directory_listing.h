#pragma once
// Reading a directory into a list of entries and drawing windows of it.

#include <cstdint>

#include "platform/directory_search.h"

struct DirEntry {
    char* name;  // owned; "(Parent Dir)" for the parent directory
    uint8_t attributes;
    DirEntry* previous;
    DirEntry* next;
};

constexpr int kind_directory = 0;
constexpr int kind_file = 1;

constexpr const char* parent_dir_name = "(Parent Dir)";
constexpr int entry_rows = 10;
constexpr int entry_width = 17;
constexpr int text_field_cells = 31;

// Every subdirectory of `path` (the parent as "(Parent Dir)"), then the files
// matching `mask`, in the order the search reports them; none when there is
// neither. `path` ends with "/" and has room for the longer of "*.*" and the
// mask after it; it is the same again on return.
DirEntry* read_directory(char* path, const char* mask);

// Draws the entries of `kind` from number `first` (counted from 1) in ten
// rows of 17 cells at (column, row), blanking the rows left over. Returns the
// number of such entries from `first` to the end of the list.
int draw_entry_list(int column, int row, uint8_t attribute, const DirEntry* first_entry, int first, int kind);

// The n-th entry of `kind`, counted from 1, or none.
DirEntry* nth_entry_of_kind(DirEntry* first_entry, int n, int kind);

void free_dir_list(DirEntry* first_entry);

// The first 30 characters of `text`, then spaces up to 31 cells.
void draw_text_field(int column, int row, uint8_t attribute, const char* text);
