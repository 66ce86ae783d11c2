#pragma once
// The source file read whole, within the size its kind allows: a FIFO, a
// device or a folder is refused before any read, a file too large before
// any byte of it is read, and a gzip-compressed file (NAME.gz, as most
// documentation ships) is inflated, its inflated size held to the same limit.

#include <cstddef>
#include <string>

#include "importer/import.h"

// The largest source of each kind, in bytes.
size_t source_size_limit(SourceKind kind);

struct SourceFile {
    std::string bytes;  // inflated, for a .gz file
    std::string name;   // the name that tells the kind: the path without ".gz"
};

// Throws ImportError with the reason ("not a regular file", "too large:
// ...").
SourceFile read_source_file(const std::string& path);

// The text "the limit for KIND is N MB", for messages.
std::string size_limit_text(SourceKind kind);
