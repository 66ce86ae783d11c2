#pragma once
// The requester's working path: where it starts, the way up to the parent
// directory and the way down into a subdirectory. The path ends with "/"
// after every reading; the user may type up to 150 characters.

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
