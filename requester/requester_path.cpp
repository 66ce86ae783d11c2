/*
 * Keeps the requester's working path as bytes on disk and converts it to and from the form shown
 * on screen. The path is edited in place in the caller's buffer: cut_to_parent and
 * append_directory change its tail and keep it below requester_path_limit, while
 * end_with_separator in the requester adds the final '/'. For display each folder name is
 * converted on its own, and path_from_screen walks the typed names and the names on disk side by
 * side so that unchanged names keep their exact bytes.
 */
#include "requester/requester_path.h"

#include <cstring>
#include <string>

#include <vector>

#include "encoding/utf8_cp437.h"
#include "platform/files/directory_search.h"

void start_in_current_directory(char* path) {
    std::string current = current_directory();
    if (current.empty() || current.size() >= requester_path_limit) current = "./";
    std::strcpy(path, current.c_str());
}

namespace {
// Cutting "../" would go down instead of up.
bool ends_in_dot_name(const char* path, size_t length) {
    // Expects the path to end in '/' and walks back from it to the character after the previous
    // '/'. For "a/../" the last name is "..", so the path becomes "a/../.."; likewise "./" becomes
    // "./..".
    size_t start = length - 1;  // at the final "/"
    while (start > 0 && path[start - 1] != '/') --start;
    std::string last(path + start, length - 1 - start);
    return last == "." || last == "..";
}
}  // namespace

void cut_to_parent(char* path) {
    size_t length = std::strlen(path);
    if (length == 0) return;
    if (length > 1 && ends_in_dot_name(path, length)) {
        append_directory(path, "..");
        return;
    }
    // The loop starts before the final '/', so "/home/user/" is cut after "/home". A path with no
    // earlier '/' is emptied, and the next reading then starts in the current directory.
    for (size_t i = length - 1; i-- > 0;) {
        if (path[i] == '/') {
            path[i + 1] = '\0';
            return;
        }
    }
    path[0] = '\0';
}

bool append_directory(char* path, const char* name) {
    size_t length = std::strlen(path);
    // The sum must stay below the limit, which leaves room for the '/' the next reading adds and
    // for the terminator: a 140-character path takes a name of at most 9 characters.
    if (length + std::strlen(name) >= requester_path_limit) return false;
    std::strcpy(path + length, name);
    return true;
}

namespace {
bool beyond_ascii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// The path's folder names, the empty one before a leading "/" and after a
// final "/" included, so that joining them with "/" gives the path again.
std::vector<std::string_view> split_path(std::string_view path) {
    std::vector<std::string_view> parts;
    // For example, "/a/b/" splits into "", "a", "b" and "".
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string_view::npos; start = slash + 1)
        parts.push_back(path.substr(start, slash - start));
    parts.push_back(path.substr(start));
    return parts;
}
}  // namespace

bool shown_as_on_disk(std::string_view name) { return !beyond_ascii(name) || !looks_like_utf8(name); }

std::string name_for_screen(std::string_view name) {
    return shown_as_on_disk(name) ? std::string(name) : utf8_to_cp437(name);
}

std::string path_for_screen(const char* path) {
    std::vector<std::string_view> parts = split_path(path);
    std::string shown;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) shown += '/';
        shown += name_for_screen(parts[i]);
    }
    return shown;
}

std::string path_from_screen(std::string_view typed, const char* on_disk) {
    std::vector<std::string_view> disk_parts = split_path(on_disk), typed_parts = split_path(typed);
    std::string path;
    bool unchanged = true;
    for (size_t i = 0; i < typed_parts.size(); ++i) {
        if (i > 0) path += '/';
        // Once a name differs, unchanged stays false, so every later name is converted even if it
        // matches; typed names beyond the number of names on disk are converted too.
        unchanged = unchanged && i < disk_parts.size() && typed_parts[i] == name_for_screen(disk_parts[i]);
        path += unchanged ? std::string(disk_parts[i]) : cp437_to_utf8(typed_parts[i]);
    }
    return path;
}
