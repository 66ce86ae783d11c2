#pragma once
// One import from the source file to the trainer's file or files.

#include <cstddef>
#include <string>
#include <string_view>

#include "importer/document.h"
#include "importer/epub_input.h"

enum class OutputKind { plain, magazine, article };
enum class SourceKind { text, markdown, html, epub };

constexpr size_t default_width = 78;
constexpr size_t narrowest_width = 20;
constexpr size_t widest_width = 250;

struct ImportRequest {
    OutputKind output = OutputKind::plain;
    size_t width = default_width;
    std::string input;
    std::string output_path;  // empty: the input's name with the kind's ending, in the current folder
    bool force = false;
    bool markdown = false;  // read the source as Markdown whatever its name
};

// True when the file name's ending tells the source's kind.
bool name_tells_kind(const std::string& path);

// Told by the file name's ending, else by the first bytes.
SourceKind source_kind(const std::string& path, std::string_view bytes);

// The document of a source. Throws ImportError for a source that is not
// what its kind says, or has no text.
Document read_source(SourceKind kind, std::string_view bytes, const ChapterProgress& progress);

// The file the request writes (for an article, the article itself).
std::string output_path(const ImportRequest& request);

// The file's bytes in code page 437.
std::string lay_out_document(OutputKind kind, const Document& document, size_t width);

// Inputs larger than this report their progress on stderr.
constexpr size_t progress_threshold = 4 * 1024 * 1024;

// Runs the request, with messages on stderr. Returns the exit status: 0, or
// 1 when nothing was written.
int run_import(const ImportRequest& request);
