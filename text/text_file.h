#pragma once
// Files read in text mode, where every carriage return is dropped and a
// Ctrl-Z byte ends the data (encoding/dos_text.h), over the platform's
// reading of bytes.

#include <cstddef>
#include <cstdint>

// An open file in text mode. Callers read it in small chunks; the read-ahead
// buffer keeps that from costing a system call per chunk.
struct TextFile {
    int descriptor = -1;
    bool at_end = false;  // no more reads from the file: end of file or Ctrl-Z seen
    size_t next = 0;      // ahead[next .. filled) is data not yet handed out
    size_t filled = 0;
    char ahead[32 * 1024];
};

// False when the file cannot be opened or is not a regular file; file_error
// (platform/files/files.h) says why.
bool text_file_open(const char* path, TextFile& file);

// Up to `max` bytes of text into `target`. Returns the number delivered,
// 0 only at the end of the data, -1 when reading failed.
int64_t text_file_read(TextFile& file, char* target, size_t max);

void text_file_close(TextFile& file);
