#pragma once
// HTML and XHTML sources: the text a reader of the page sees, without its
// scripts, styles, forms and the site's furniture around it (navigation,
// sidebars, page headers and footers, skip links, permalink signs).

#include <string_view>

#include "importer/document.h"

enum class HtmlPart {
    page,     // a whole page: its <title> stands for a missing <h1>
    chapter,  // an e-book's chapter
    fragment  // HTML inside another source
};

// Appends the blocks of the page to `document`. Headings, block quotes,
// list items (with their nesting), tables and preformatted text keep their
// kind; an <address>, an element marked as the author's (class or rel
// "author", class "byline") or a <time> makes the short block around it a
// byline. When the page has a <main> or a single <article>, only that is
// read. Throws ImportError when the parser had to leave part of the text
// out.
void read_html(std::string_view bytes, Document& document, HtmlPart part = HtmlPart::fragment);
