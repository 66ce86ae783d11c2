#pragma once
// Files as the program reads them: a file's size from its directory entry,
// and reading in text mode, where every carriage return is dropped and a
// Ctrl-Z byte ends the data.

#include <cstddef>
#include <cstdint>
#include <optional>

// The system's reason (errno) why the last file_size, text_file_open or
// text_file_read failed; set to 0 by a file_size that found its file. A
// directory has the reason EISDIR, a device or pipe EINVAL.
extern int file_error;

// The size of the regular file at `path`, or none when there is no such file.
// Directories, devices and pipes are not files to read.
std::optional<uint64_t> file_size(const char* path);

// A read-only descriptor for the regular file at `path`, or -1. Opened
// without waiting (a pipe put there cannot hang the open), then checked:
// folders, pipes and devices are refused.
int open_regular_file(const char* path);

// An open file in text mode. Callers read it in small chunks; the read-ahead
// buffer keeps that from costing a system call per chunk.
struct TextFile {
    int descriptor = -1;
    bool at_end = false;  // no more reads from the file: end of file or Ctrl-Z seen
    size_t next = 0;      // ahead[next .. filled) is data not yet handed out
    size_t filled = 0;
    char ahead[32 * 1024];
};

// False when the file cannot be opened or is not a regular file.
bool text_file_open(const char* path, TextFile& file);

// Up to `max` bytes of text into `target`. Returns the number delivered,
// 0 only at the end of the data, -1 when reading failed.
int64_t text_file_read(TextFile& file, char* target, size_t max);

void text_file_close(TextFile& file);

// Asks the system to back a large block that a file's text is about to be
// written into with large pages where it can, and to make them at once:
// touching a fresh block one small page at a time costs more than
// everything else a load does.
void prepare_large_block(void* block, uint64_t size);
