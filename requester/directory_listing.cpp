/*
 * Reads a folder into a DirList and draws windows of it. read_names reads the folder once, and its
 * filter returns 0 to drop an entry or a mark saying whether the name shows as on disk or
 * converted. ListBuilder then copies the directories, then the files, into one DirList, adding
 * "(Parent Dir)" and "(Samples)" entries and keeping converted names in the shown block. finish
 * points the entries at those names and links them. The drawing and search functions walk the next
 * links and count the entries of one kind from 1.
 */
#include "requester/directory_listing.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/data_files.h"
#include "requester/requester_path.h"
#include "screen/screen.h"

namespace {

bool same_letter(char a, char b) {
    // tolower needs a value an unsigned char can hold, so bytes above 127 are cast before the
    // case-blind compare.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

int kind_of(const DirEntry& entry) { return (entry.attributes & attr_directory) ? kind_directory : kind_file; }

// How an entry of the listing shows: told apart while it is read, since
// looking at a hundred thousand names again in sorted order is slow.
constexpr uint8_t shown_as_is = 1;
constexpr uint8_t shown_converted = 2;

uint8_t how_shown(std::string_view name) { return shown_as_on_disk(name) ? shown_as_is : shown_converted; }

// Hidden directories stay out of the list, as "." does.
bool listed_as_directory(std::string_view name, uint8_t attributes) {
    // The masked value equals attr_directory only when the directory bit is set and the hidden bit
    // is clear.
    return (attributes & (attr_directory | attr_hidden)) == attr_directory && name != ".";
}

bool listed_as_file(std::string_view name, uint8_t attributes, std::string_view mask) {
    constexpr uint8_t not_a_file = attr_system | attr_volume | attr_directory;
    if (attributes & not_a_file) return false;
    // A converted name is matched in the form the user sees, which is also the name
    // draw_entry_list shows.
    return shown_as_on_disk(name) ? name_matches(mask, name) : name_matches(mask, name_for_screen(name));
}

// The names on disk of both lists, in one reading; none, and the reason,
// when the folder cannot be read.
DirectoryNames read_names(const char* path, std::string_view mask, int& reason) {
    // A failed allocation while reading becomes ENOMEM with no names, so read_directory treats a
    // folder too big for memory as one it cannot read.
    try {
        return list_directory(
            path,
            [&](std::string_view name, uint8_t attributes) -> uint8_t {
                bool listed = listed_as_directory(name, attributes) || listed_as_file(name, attributes, mask);
                // The mark is kept with the entry and comes back as entry.mark, which spares a
                // second conversion test later.
                return listed ? how_shown(name) : 0;
            },
            &reason);
    } catch (const std::bad_alloc&) {
        reason = ENOMEM;
        return {};
    }
}

struct ListBuilder {
    DirList list;
    // Entries whose name as shown differs, and where that name starts in
    // list.shown: pointed to once that block has stopped growing.
    std::vector<std::pair<size_t, size_t>> shown_at;

    void add(const char* name, uint8_t attributes) { list.entries.push_back({name, attributes, nullptr, nullptr}); }

    void add_from_disk(const char* name, uint8_t attributes, uint8_t shown_how) {
        if (shown_how == shown_converted) {
            std::string shown = name_for_screen(name);
            // An offset is stored rather than a pointer because later inserts can move the shown
            // block.
            shown_at.emplace_back(list.entries.size(), list.shown.size());
            // The copy includes the terminating NUL, so each shown name ends in the block.
            list.shown.insert(list.shown.end(), shown.c_str(), shown.c_str() + shown.size() + 1);
        }
        add(name, attributes);
    }

    DirList finish() {
        // Once no more names are added, list.shown.data() no longer moves, and the stored offsets
        // become pointers.
        for (auto [entry, at] : shown_at) list.entries[entry].shown = list.shown.data() + at;
        link_dir_list(list);
        // Moving the vectors hands over their buffers, so the links and the name pointers stay
        // valid in the returned list.
        return std::move(list);
    }
};

// "(Samples)" goes right after "(Parent Dir)", or first where there is no
// way up, so the shipped content is one step from wherever the user is.
bool offers_samples(const char* path) {
    const std::string samples = samples_directory();
    return !samples.empty() && samples.size() <= static_cast<size_t>(requester_path_limit) &&
           !same_directory(path, samples.c_str());
}

void add_directories(ListBuilder& builder, const DirectoryNames& found, bool samples) {
    for (const DirectoryNames::Entry& entry : found.entries) {
        if (!(entry.attributes & attr_directory)) continue;
        const char* name = found.name_of(entry);
        // ".." becomes "(Parent Dir)", and "(Samples)" goes in before the first other directory.
        // With "..", "A" and "B" found, the list is Parent Dir, Samples, A, B; without "..", it is
        // Samples, A, B.
        if (std::strcmp(name, "..") == 0) {
            builder.add(parent_dir_name, entry.attributes);
            continue;
        }
        if (samples) builder.add(samples_dir_name, attr_directory);
        samples = false;
        builder.add_from_disk(name, entry.attributes, entry.mark);
    }
    // When no directory other than ".." was found, "(Samples)" ends the directory part.
    if (samples) builder.add(samples_dir_name, attr_directory);
}

void add_files(ListBuilder& builder, const DirectoryNames& found) {
    for (const DirectoryNames::Entry& entry : found.entries)
        if (!(entry.attributes & attr_directory))
            builder.add_from_disk(found.name_of(entry), entry.attributes, entry.mark);
}

}  // namespace

void link_dir_list(DirList& list) {
    size_t count = list.entries.size();
    for (size_t i = 0; i < count; ++i) {
        list.entries[i].previous = i > 0 ? &list.entries[i - 1] : nullptr;
        list.entries[i].next = i + 1 < count ? &list.entries[i + 1] : nullptr;
    }
}

DirList read_directory(const char* path, const char* mask, int* error) {
    int reason = 0;
    DirectoryNames found = read_names(path, mask, reason);
    bool samples = offers_samples(path);
    ListBuilder builder;
    try {
        // Reserving up front makes a list too big for memory fail here, inside the try, and leaves
        // room for the entries found plus the two added ones.
        builder.list.entries.reserve(found.entries.size() + 2);
        // A folder that cannot be read still has a way out, except the root.
        if (reason != 0 && std::strcmp(path, "/") != 0) builder.add(parent_dir_name, attr_directory);
        add_directories(builder, found, samples);
        add_files(builder, found);
    } catch (const std::bad_alloc&) {
        reason = ENOMEM;
        // The partial list is dropped, and only the way up remains.
        builder = ListBuilder{};
        if (std::strcmp(path, "/") != 0) builder.add(parent_dir_name, attr_directory);
    }
    // The entries point into found's name block, which is moved here and keeps its buffer, even on
    // the ENOMEM path.
    builder.list.names = std::move(found.names);
    if (error) *error = reason;
    return builder.finish();
}

int draw_entry_list(int column, int row, uint8_t attribute, const DirEntry* first_entry, int first, int kind) {
    int number = 0, count = 0, rows_written = 0;
    for (const DirEntry* entry = first_entry; entry; entry = entry->next) {
        // Entries before `first` are counted but not drawn, and counting goes on past the ten
        // rows. With 25 files and first = 11, files 11 to 20 are drawn and 15 is returned.
        if (kind_of(*entry) != kind || ++number < first) continue;
        ++count;
        if (rows_written == entry_rows) continue;
        put_name_cut(column, row + rows_written, attribute, shown_name(*entry), entry_width);
        ++rows_written;
    }
    // This blanks the rows below the last drawn entry; when all ten rows were written, the height
    // is 0.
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
        // The search wraps. With matches numbered 2 and 7, after = 3 gives 7, and after = 7 gives
        // 2.
        if (number > after) return number;
        if (first_found == 0) first_found = number;
    }
    return first_found;
}

void put_name_cut(int column, int row, uint8_t attribute, const char* name, int cells) {
    int length = static_cast<int>(std::strlen(name));
    int shown = std::min(length, cells);
    put_text_n(column, row, attribute, name, shown);
    // The marker overwrites the last shown cell: a 20-character name in 17 cells shows 16
    // characters and then the marker.
    if (length > cells) put_text_n(column + cells - 1, row, attribute, &cut_marker, 1);
    fill_rect(column + shown, row, cells - shown, 1, attribute, ' ');
}

// A long path shows its end, where the current folder's name is.
void draw_text_field(int column, int row, uint8_t attribute, const char* text) {
    constexpr int most_shown = text_field_cells - 1;
    int length = static_cast<int>(std::strlen(text));
    int shown = std::min(length, most_shown);
    // Only the end of the path is shown. A 40-character text shows characters 10 to 39, and then
    // the front marker overwrites the first cell.
    put_text_n(column, row, attribute, text + length - shown, shown);
    if (length > most_shown) put_text_n(column, row, attribute, &cut_front_marker, 1);
    fill_rect(column + shown, row, text_field_cells - shown, 1, attribute, ' ');
}
