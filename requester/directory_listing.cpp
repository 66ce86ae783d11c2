#include "requester/directory_listing.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/files/data_files.h"
#include "requester/requester_path.h"
#include "screen/screen.h"

namespace {

bool same_letter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

int kind_of(const DirEntry& entry) { return (entry.attributes & attr_directory) ? kind_directory : kind_file; }

struct ListBuilder {
    DirEntry* first = nullptr;
    DirEntry* last = nullptr;
    bool out_of_memory = false;
};

char* copy_of(const std::string& text) {
    char* copy = new (std::nothrow) char[text.size() + 1];
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Appends a copy of the name, and of the name as shown where that differs.
// Out of memory, the entry is dropped and nothing more is read.
bool append_entry(ListBuilder& list, const std::string& name, const std::string& shown, uint8_t attributes) {
    DirEntry* entry = new (std::nothrow) DirEntry{nullptr, attributes, list.last, nullptr};
    char* copy = entry ? copy_of(name) : nullptr;
    char* shown_copy = copy && shown != name ? copy_of(shown) : nullptr;
    if (!copy || (shown != name && !shown_copy)) {
        delete[] copy;
        delete entry;
        list.out_of_memory = true;
        return false;
    }
    entry->name = copy;
    entry->shown = shown_copy;
    (list.last ? list.last->next : list.first) = entry;
    list.last = entry;
    return true;
}

std::vector<FoundEntry> search(const char* pattern_path, ListBuilder& list, int& error) {
    constexpr uint8_t every_kind = 0x3F;
    try {
        return search_directory(pattern_path, every_kind, &error);
    } catch (const std::bad_alloc&) {
        list.out_of_memory = true;
        return {};
    }
}

// Hidden directories stay out of the list, as "." does.
void append_subdirectories(const std::vector<FoundEntry>& found, ListBuilder& list) {
    for (const FoundEntry& entry : found) {
        if (entry.name == "." || (entry.attributes & (attr_directory | attr_hidden)) != attr_directory) continue;
        if (entry.name == "..") {
            if (!append_entry(list, parent_dir_name, parent_dir_name, entry.attributes)) return;
        } else if (!append_entry(list, entry.name, name_for_screen(entry.name), entry.attributes)) {
            return;
        }
    }
}

void append_files(const std::vector<FoundEntry>& found, const char* mask, ListBuilder& list) {
    constexpr uint8_t not_a_file = attr_system | attr_volume | attr_directory;
    for (const FoundEntry& entry : found) {
        if (entry.attributes & not_a_file) continue;
        std::string shown = name_for_screen(entry.name);
        if (!name_matches(mask, shown.c_str())) continue;
        if (!append_entry(list, entry.name, shown, entry.attributes)) return;
    }
}

// "(Samples)" goes right after "(Parent Dir)", or first where there is no
// way up, so the shipped content is one step from wherever the user is.
void offer_samples(ListBuilder& list, const char* path) {
    const std::string samples = samples_directory();
    if (samples.empty() || samples.size() > static_cast<size_t>(requester_path_limit) || same_directory(path, samples.c_str())) return;
    ListBuilder one;
    if (!append_entry(one, samples_dir_name, samples_dir_name, attr_directory)) {
        list.out_of_memory = true;
        return;
    }
    DirEntry* entry = one.first;
    DirEntry* after = list.first && std::strcmp(list.first->name, parent_dir_name) == 0 ? list.first : nullptr;
    entry->previous = after;
    entry->next = after ? after->next : list.first;
    if (entry->next) entry->next->previous = entry;
    (after ? after->next : list.first) = entry;
    if (list.last == after) list.last = entry;
}

}  // namespace

DirEntry* read_directory(char* path, const char* mask, int* error) {
    size_t length = std::strlen(path);
    ListBuilder list;
    int reason = 0;
    // One reading serves both lists.
    std::strcpy(path + length, "*");
    std::vector<FoundEntry> found = search(path, list, reason);
    path[length] = '\0';
    // A folder that cannot be read still has a way out, except the root.
    if (reason != 0 && std::strcmp(path, "/") != 0)
        append_entry(list, parent_dir_name, parent_dir_name, attr_directory);
    if (!list.out_of_memory) append_subdirectories(found, list);
    if (!list.out_of_memory) offer_samples(list, path);
    if (!list.out_of_memory) append_files(found, mask, list);
    if (error) *error = reason;
    return list.first;
}

int draw_entry_list(int column, int row, uint8_t attribute, const DirEntry* first_entry, int first, int kind) {
    int number = 0, count = 0, rows_written = 0;
    for (const DirEntry* entry = first_entry; entry; entry = entry->next) {
        if (kind_of(*entry) != kind || ++number < first) continue;
        ++count;
        if (rows_written == entry_rows) continue;
        put_name_cut(column, row + rows_written, attribute, shown_name(*entry), entry_width);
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

int next_entry_starting_with(const DirEntry* first_entry, int kind, int after, char letter) {
    auto starts_with = [&](const DirEntry& entry) { return same_letter(shown_name(entry)[0], letter); };
    int number = 0, first_found = 0;
    for (const DirEntry* entry = first_entry; entry; entry = entry->next) {
        if (kind_of(*entry) != kind) continue;
        ++number;
        if (!starts_with(*entry)) continue;
        if (number > after) return number;
        if (first_found == 0) first_found = number;
    }
    return first_found;
}

void free_dir_list(DirEntry* first_entry) {
    while (first_entry) {
        DirEntry* next = first_entry->next;
        delete[] first_entry->name;
        delete[] first_entry->shown;
        delete first_entry;
        first_entry = next;
    }
}

void put_name_cut(int column, int row, uint8_t attribute, const char* name, int cells) {
    int length = static_cast<int>(std::strlen(name));
    int shown = std::min(length, cells);
    put_text_n(column, row, attribute, name, shown);
    if (length > cells) put_text_n(column + cells - 1, row, attribute, &cut_marker, 1);
    fill_rect(column + shown, row, cells - shown, 1, attribute, ' ');
}

// A long path shows its end, where the current folder's name is.
void draw_text_field(int column, int row, uint8_t attribute, const char* text) {
    constexpr int most_shown = text_field_cells - 1;
    int length = static_cast<int>(std::strlen(text));
    int shown = std::min(length, most_shown);
    put_text_n(column, row, attribute, text + length - shown, shown);
    if (length > most_shown) put_text_n(column, row, attribute, &cut_front_marker, 1);
    fill_rect(column + shown, row, text_field_cells - shown, 1, attribute, ' ');
}
