#pragma once
// Reading a small file whole, in binary: the title image and the like.

#include <cstddef>
#include <optional>
#include <string>

// The first `max` bytes of the file at `path` (all of it when shorter), or
// none when it cannot be opened or read. Directories are not files to read.
std::optional<std::string> read_small_file(const char* path, size_t max);
