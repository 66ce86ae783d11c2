#pragma once
// E-books: a zip archive whose META-INF/container.xml names the package
// file, whose spine lists the chapters in reading order.

#include <functional>
#include <string_view>

#include "importer/document.h"

// Told the chapter about to be read, counting from 1, and their number.
using ChapterProgress = std::function<void(size_t chapter, size_t chapters)>;

// The chapters of the book in the spine's order, each read as HTML.
// Throws ImportError when the archive or its package file is not usable.
Document read_epub(std::string_view bytes, const ChapterProgress& progress);
