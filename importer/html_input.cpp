#include "importer/html_input.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "encoding/utf8_cp437.h"
#include "importer/import_error.h"

namespace {
// Elements whose text is not part of what one reads: code, styling,
// navigation, forms and embedded objects.
constexpr const char* skipped_elements[] = {
    "head",     "script", "style",  "noscript", "template", "nav",    "form", "button", "input", "select",
    "textarea", "iframe", "object", "embed",    "svg",      "canvas", "math", "dialog", "menu",
};

// Elements that start and end a block of their own.
constexpr const char* block_elements[] = {
    "p",  "div",    "section", "article", "main",  "header", "footer",   "aside",  "ul",
    "ol", "dl",     "dt",      "dd",      "table", "tr",     "caption",  "figure", "figcaption",
    "hr", "center", "details", "summary", "body",  "html",   "fieldset", "legend",
};

constexpr const char* heading_elements[] = {"h1", "h2", "h3", "h4", "h5", "h6"};

// A byline fits on one screen row; a longer block that merely holds a date
// or an author's name is running text.
constexpr size_t longest_byline = 80;

struct HtmlWalk {
    Document& document;
    std::string text;        // the block being collected
    size_t prefix_size = 0;  // a list item's marker at the start of text
    BlockKind kind = BlockKind::paragraph;
    bool byline_marked = false;
    int quote_depth = 0;
    std::vector<int> lists;  // 0 for a bulleted list, else the next number
};

bool is_one_of(const xmlNode* node, const auto& names) {
    const char* name = reinterpret_cast<const char*>(node->name);
    for (const char* candidate : names)
        if (std::strcmp(name, candidate) == 0) return true;
    return false;
}

bool named(const xmlNode* node, const char* name) {
    return std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool hidden(const xmlNode* node) {
    const std::string role = attribute(node, "role");
    return role == "navigation" || role == "search" || xmlHasProp(node, reinterpret_cast<const xmlChar*>("hidden")) ||
           attribute(node, "aria-hidden") == "true";
}

bool marks_byline(const xmlNode* node) {
    if (named(node, "time") || named(node, "address")) return true;
    const std::string class_names = attribute(node, "class");
    return attribute(node, "rel").find("author") != std::string::npos ||
           class_names.find("author") != std::string::npos || class_names.find("byline") != std::string::npos;
}

size_t columns_of(std::string_view utf8) {
    size_t columns = 0;
    for (char c : utf8) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

BlockKind running_text_kind(const HtmlWalk& walk) {
    return walk.quote_depth > 0 ? BlockKind::quote : BlockKind::paragraph;
}

// Ends the block being collected. A list item's marker with nothing after it
// yet stays for the text that follows.
void end_block(HtmlWalk& walk) {
    if (tidy_block_text(walk.text.substr(walk.prefix_size)).empty()) return;
    std::string text = tidy_block_text(walk.text);
    BlockKind kind = walk.kind;
    if (kind == BlockKind::paragraph && walk.byline_marked && columns_of(text) <= longest_byline)
        kind = BlockKind::byline;
    add_block(walk.document, kind, std::move(text));
    walk.text.clear();
    walk.prefix_size = 0;
    walk.kind = running_text_kind(walk);
    walk.byline_marked = false;
}

void walk_children(HtmlWalk& walk, const xmlNode* node);

void append_text(HtmlWalk& walk, const xmlNode* node) {
    const char* content = reinterpret_cast<const char*>(node->content);
    if (!content) return;
    // Line ends in the source are spaces; only <br> breaks a line.
    for (const char* c = content; *c; ++c) walk.text += *c == '\n' ? ' ' : *c;
}

void read_preformatted(HtmlWalk& walk, const xmlNode* node) {
    end_block(walk);
    xmlChar* content = xmlNodeGetContent(node);
    if (!content) return;
    add_block(walk.document, BlockKind::code, tidy_code_text(reinterpret_cast<const char*>(content)));
    xmlFree(content);
}

void read_list_item(HtmlWalk& walk, const xmlNode* node) {
    end_block(walk);
    walk.kind = BlockKind::list_item;
    if (!walk.lists.empty() && walk.lists.back() > 0) {
        walk.text = std::to_string(walk.lists.back()++) + ". ";
    } else {
        walk.text = "- ";
    }
    walk.prefix_size = walk.text.size();
    walk_children(walk, node);
    end_block(walk);
}

void read_list(HtmlWalk& walk, const xmlNode* node) {
    end_block(walk);
    walk.lists.push_back(named(node, "ol") ? 1 : 0);
    const size_t first = walk.document.size();
    walk_children(walk, node);
    walk.lists.pop_back();
    end_block(walk);
    mark_list_start(walk.document, first);
}

void read_quote(HtmlWalk& walk, const xmlNode* node) {
    end_block(walk);
    ++walk.quote_depth;
    walk.kind = BlockKind::quote;
    walk_children(walk, node);
    end_block(walk);
    --walk.quote_depth;
    walk.kind = running_text_kind(walk);
}

void read_block(HtmlWalk& walk, const xmlNode* node, BlockKind kind) {
    end_block(walk);
    if (kind != BlockKind::paragraph) walk.kind = kind;
    walk.byline_marked = marks_byline(node);
    walk_children(walk, node);
    end_block(walk);
}

void read_element(HtmlWalk& walk, const xmlNode* node) {
    if (is_one_of(node, skipped_elements) || hidden(node)) return;
    if (named(node, "br")) {
        walk.text += '\n';
    } else if (named(node, "pre")) {
        read_preformatted(walk, node);
    } else if (named(node, "li")) {
        read_list_item(walk, node);
    } else if (named(node, "ul") || named(node, "ol")) {
        read_list(walk, node);
    } else if (named(node, "blockquote")) {
        read_quote(walk, node);
    } else if (is_one_of(node, heading_elements)) {
        read_block(walk, node, BlockKind::heading);
    } else if (named(node, "address") || is_one_of(node, block_elements)) {
        read_block(walk, node, BlockKind::paragraph);
    } else if (named(node, "td") || named(node, "th")) {
        walk.text += ' ';
        walk_children(walk, node);
        walk.text += ' ';
    } else {
        walk.byline_marked = walk.byline_marked || marks_byline(node);
        walk_children(walk, node);
    }
}

void walk_children(HtmlWalk& walk, const xmlNode* node) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            read_element(walk, child);
        } else if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            append_text(walk, child);
        }
    }
}
}  // namespace

void read_html(std::string_view bytes, Document& document) {
    if (bytes.size() > INT_MAX) throw ImportError("too large for the HTML reader");
    // A page that does not name its encoding is taken as UTF-8 when its bytes
    // are UTF-8; the parser would take it as Latin-1.
    const char* encoding = looks_like_utf8(bytes) ? "UTF-8" : nullptr;
    htmlDocPtr page = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding,
                                     HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!page) throw ImportError("not readable as HTML");
    HtmlWalk walk{document, {}, 0, BlockKind::paragraph, false, 0, {}};
    walk_children(walk, reinterpret_cast<xmlNode*>(page));
    end_block(walk);
    xmlFreeDoc(page);
}
