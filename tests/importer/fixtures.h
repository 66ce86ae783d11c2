#pragma once
// Small sources in every format the importer reads, made by the tests.

#include <string>

// A web page with a script, a style, entities, a navigation bar, a form, a
// byline, a quote, a list and preformatted text.
std::string html_fixture();

// A Markdown story with a title, a "By " line, a quote, lists and code.
std::string markdown_fixture();

// Writes an e-book of two chapters to `path`: the manifest lists them out of
// order, the spine in reading order, plus a table of contents outside it.
void write_epub_fixture(const std::string& path);
