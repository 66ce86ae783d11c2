#pragma once
// The requester's working path: where it starts, the way up to the parent
// directory and the way down into a subdirectory. The path ends with "/"
// after every reading; the user may type up to 150 characters.

#include <string>
#include <string_view>

constexpr int requester_path_limit = 150;

// The current directory, without its final "/" (the first reading adds it);
// "./" when the current directory is unknown or too long for the path.
void start_in_current_directory(char* path);

// Cuts the path after the "/" before its last directory name, or empties it
// when there is none. A path ending in "." or ".." goes up by "..".
void cut_to_parent(char* path);

// Appends a directory name when the path stays below 150 characters; false
// (and the path unchanged) otherwise.
bool append_directory(char* path, const char* name);

// Names and paths on the screen. A name in UTF-8 is shown with its
// code-page-437 letters; any other name shows its bytes as glyphs. What is
// shown may stand for more than one name on disk, so the lists keep the
// name on disk beside the one shown, and a typed path is turned back into
// the names on disk that it still shows.

// `name` as shown: converted when it is UTF-8 with a character beyond ASCII.
std::string name_for_screen(std::string_view name);

// True when `name` shows as its bytes on disk, so name_for_screen would
// give a copy of it; the test alone costs no allocation.
bool shown_as_on_disk(std::string_view name);

// The path as shown, each folder name converted on its own.
std::string path_for_screen(const char* path);

// The path on disk for a path typed on the screen: the folder names that are
// unchanged from the front of `on_disk` as shown keep their bytes on disk;
// from the first that differs on, each character typed becomes its UTF-8 form.
std::string path_from_screen(std::string_view typed, const char* on_disk);
