#pragma once
// Files read and written whole, byte for byte, for the tools beside the
// trainer. A file is either written completely or not at all: the bytes go to
// a temporary name in the target's own folder and are renamed into place, so
// a failed or interrupted write never leaves a partial file under the name.

#include <string>
#include <string_view>

// Reads the regular file at `path` into `bytes`. On failure returns false
// and sets `error` to a short reason ("no such file", "is a directory").
bool read_whole_file(const std::string& path, std::string& bytes, std::string& error);

bool file_exists(const std::string& path);

enum class WriteMode { keep_existing, replace_existing };

// Writes `bytes` to `path`. With keep_existing an existing file is left as
// it was and the write fails with error "already exists".
bool write_whole_file(const std::string& path, std::string_view bytes, WriteMode mode, std::string& error);
