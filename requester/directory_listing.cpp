#include "requester/directory_listing.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "screen/screen.h"

namespace {

int kind_of(const DirEntry& entry) { return (entry.attributes & attr_directory) ? kind_directory : kind_file; }

struct ListBuilder {
    DirEntry* first = nullptr;
    DirEntry* last = nullptr;
    bool out_of_memory = false;
};

// Appends a copy of the name. Out of memory, the entry is dropped and
// nothing more is read.
bool append_entry(ListBuilder& list, const char* name, uint8_t attributes) {
    DirEntry* entry = new (std::nothrow) DirEntry{nullptr, attributes, list.last, nullptr};
    size_t size = std::strlen(name) + 1;
    char* copy = entry ? new (std::nothrow) char[size] : nullptr;
    if (!copy) {
        delete entry;
        list.out_of_memory = true;
        return false;
    }
    std::memcpy(copy, name, size);
    entry->name = copy;
    (list.last ? list.last->next : list.first) = entry;
    list.last = entry;
    return true;
}

std::vector<FoundEntry> search(const char* pattern_path, uint8_t search_attributes, ListBuilder& list) {
    try {
        return search_directory(pattern_path, search_attributes);
    } catch (const std::bad_alloc&) {
        list.out_of_memory = true;
        return {};
    }
}

void read_subdirectories(char* path, size_t length, ListBuilder& list) {
    std::strcpy(path + length, "*.*");
    for (const FoundEntry& found : search(path, attr_directory, list)) {
        if (found.name == "." || !(found.attributes & attr_directory)) continue;
        const char* name = found.name == ".." ? parent_dir_name : found.name.c_str();
        if (!append_entry(list, name, found.attributes)) return;
    }
}

void read_files(char* path, size_t length, const char* mask, ListBuilder& list) {
    constexpr uint8_t every_kind = 0x3F;
    constexpr uint8_t not_a_file = attr_system | attr_volume | attr_directory;
    std::strcpy(path + length, mask);
    for (const FoundEntry& found : search(path, every_kind, list)) {
        if (found.attributes & not_a_file) continue;
        if (!append_entry(list, found.name.c_str(), found.attributes)) return;
    }
}

}  // namespace

DirEntry* read_directory(char* path, const char* mask) {
    size_t length = std::strlen(path);
    ListBuilder list;
    read_subdirectories(path, length, list);
    path[length] = '\0';
    if (!list.out_of_memory) read_files(path, length, mask, list);
    path[length] = '\0';
    return list.first;
}

int draw_entry_list(int column, int row, uint8_t attribute, const DirEntry* first_entry, int first, int kind) {
    int number = 0, count = 0, rows_written = 0;
    for (const DirEntry* entry = first_entry; entry; entry = entry->next) {
        if (kind_of(*entry) != kind || ++number < first) continue;
        ++count;
        if (rows_written == entry_rows) continue;
        int shown = static_cast<int>(std::min(std::strlen(entry->name), size_t{entry_width}));
        put_text_n(column, row + rows_written, attribute, entry->name, shown);
        fill_rect(column + shown, row + rows_written, entry_width - shown, 1, attribute, ' ');
        ++rows_written;
    }
    fill_rect(column, row + rows_written, entry_width, entry_rows - rows_written, attribute, ' ');
    return count;
}

DirEntry* nth_entry_of_kind(DirEntry* first_entry, int n, int kind) {
    int number = 0;
    for (DirEntry* entry = first_entry; entry; entry = entry->next)
        if (kind_of(*entry) == kind && ++number == n) return entry;
    return nullptr;
}

void free_dir_list(DirEntry* first_entry) {
    while (first_entry) {
        DirEntry* next = first_entry->next;
        delete[] first_entry->name;
        delete first_entry;
        first_entry = next;
    }
}

void draw_text_field(int column, int row, uint8_t attribute, const char* text) {
    constexpr int most_shown = text_field_cells - 1;
    int shown = static_cast<int>(std::min(std::strlen(text), size_t{most_shown}));
    put_text_n(column, row, attribute, text, shown);
    fill_rect(column + shown, row, text_field_cells - shown, 1, attribute, ' ');
}
