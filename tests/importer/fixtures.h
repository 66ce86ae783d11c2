#pragma once
// Small sources in every format the importer reads, made by the tests.

#include <string>
#include <utility>
#include <vector>

// A web page with a script, a style, entities, a navigation bar, a form, a
// byline, a quote, a list and preformatted text.
std::string html_fixture();

// A Markdown story with a title, a "By " line, a quote, lists and code.
std::string markdown_fixture();

// Writes an e-book of two chapters to `path`: the manifest lists them out of
// order, the spine in reading order, plus a table of contents outside it.
void write_epub_fixture(const std::string& path);

using EpubMembers = std::vector<std::pair<std::string, std::string>>;

// Writes an e-book to `path` whose package lists `chapters` (member names
// under OEBPS/) in its manifest and `spine` (indexes into `chapters`) as the
// reading order, with `members` (names under OEBPS/ and their bytes) inside.
void write_epub(const std::string& path, const std::vector<std::string>& chapters, const std::vector<size_t>& spine,
                const EpubMembers& members);

// A chapter of an e-book with `body` as the body's markup.
std::string epub_chapter(const std::string& title, const std::string& body);
