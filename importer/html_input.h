#pragma once
// HTML and XHTML sources: the text a reader of the page sees, without its
// scripts, styles, navigation and forms.

#include <string_view>

#include "importer/document.h"

// Appends the blocks of the page to `document`. Headings, block quotes,
// list items and preformatted text keep their kind; an <address>, an
// element marked as the author's (class or rel "author", class "byline")
// or a <time> makes the short block around it a byline.
void read_html(std::string_view bytes, Document& document);
