#pragma once
// Reading a directory into a list of entries and drawing windows of it.

#include <cstdint>

struct DirEntry {
    char* name;  // owned; "(Parent Dir)" for the parent directory
    uint8_t attributes;
    DirEntry* previous;
    DirEntry* next;
};

constexpr uint8_t attr_read_only = 0x01;
constexpr uint8_t attr_hidden = 0x02;
constexpr uint8_t attr_system = 0x04;
constexpr uint8_t attr_volume = 0x08;
constexpr uint8_t attr_directory = 0x10;
constexpr uint8_t attr_archive = 0x20;

constexpr int kind_directory = 0;
constexpr int kind_file = 1;

// `path` ends with the directory separator and has room for the mask after it.
DirEntry* read_directory(char* path, const char* mask);
int draw_entry_list(int column, int row, uint8_t attribute, const DirEntry* first_entry, int first, int kind);
DirEntry* nth_entry_of_kind(DirEntry* first_entry, int n, int kind);
void free_dir_list(DirEntry* first_entry);
void draw_text_field(int column, int row, uint8_t attribute, const char* text);
