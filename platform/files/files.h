#pragma once
// Files as the program reads them: a file's size from its directory entry,
// regular files opened and read as the bytes they hold. Reading them as text
// (text/text_file.h) builds on these.

#include <cstddef>
#include <cstdint>
#include <optional>

// The system's reason (errno) why the last file_size, open_regular_file or
// read_file_bytes failed; set to 0 by a file_size that found its file. A
// directory has the reason EISDIR, a device or pipe EINVAL.
extern int file_error;

// The size of the regular file at `path`, or none when there is no such file.
// Directories, devices and pipes are not files to read.
std::optional<uint64_t> file_size(const char* path);

// A read-only descriptor for the regular file at `path`, or -1. Opened
// without waiting (a pipe put there cannot hang the open), then checked:
// folders, pipes and devices are refused.
int open_regular_file(const char* path);

// Up to `max` bytes from the open file `descriptor` into `target`, a read
// interrupted by a signal tried again. Returns the number read, 0 only at
// the end of the file, -1 when reading failed.
int64_t read_file_bytes(int descriptor, char* target, size_t max);

// Closes a descriptor from open_regular_file; -1 is left alone.
void close_file(int descriptor);

// Asks the system to back a large block that a file's text is about to be
// written into with large pages where it can, and to make them at once:
// touching a fresh block one small page at a time costs more than
// everything else a load does.
void prepare_large_block(void* block, uint64_t size);
