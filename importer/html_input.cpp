#include "importer/html_input.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cctype>
#include <climits>
#include <cstring>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "encoding/utf8_cp437.h"
#include "importer/import_error.h"

namespace {
// Elements whose text is not part of what one reads: code, styling,
// navigation, forms, embedded objects and the page's sidebars.
constexpr const char* skipped_elements[] = {
    "head",     "script", "style",  "noscript", "template", "nav",    "form", "button", "input", "select",
    "textarea", "iframe", "object", "embed",    "svg",      "canvas", "math", "dialog", "menu",  "aside",
};

// Elements that start and end a block of their own.
constexpr const char* block_elements[] = {
    "p",  "div",    "section", "article", "main",  "header", "footer",   "ul",     "ol",
    "dl", "dt",     "dd",      "table",   "tr",    "td",     "th",       "figure", "figcaption",
    "hr", "center", "details", "summary", "body",  "html",   "fieldset", "legend", "caption",
    "pre", "blockquote", "h1", "h2", "h3", "h4", "h5", "h6", "li", "address",
};

constexpr const char* heading_elements[] = {"h1", "h2", "h3", "h4", "h5", "h6"};

// Roles of the site's furniture rather than the page's text.
constexpr const char* furniture_roles[] = {"navigation", "banner", "contentinfo", "complementary", "search"};

// What a permalink anchor shows instead of words.
constexpr const char* permalink_signs[] = {"#", "\xC2\xB6", "\xC2\xA7", "\xF0\x9F\x94\x97"};

// A byline fits on one screen row; a longer block that merely holds a date
// or an author's name is running text.
constexpr size_t longest_byline = 80;

// A footnote mark is a short token raised after a word.
constexpr size_t longest_footnote_mark = 4;

struct OpenList {
    int next = 0;  // 0 for a bulleted list, else the next number
    size_t first_block = 0;
};

struct HtmlWalk {
    Document& document;
    std::string text;        // the block being collected
    size_t prefix_size = 0;  // a list item's marker at the start of text
    BlockKind kind = BlockKind::paragraph;
    bool byline_marked = false;
    int quote_depth = 0;
    int open_items = 0;
    std::vector<OpenList> lists;
};

const char* name_of(const xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

bool is_one_of(const xmlNode* node, const auto& names) {
    for (const char* candidate : names)
        if (std::strcmp(name_of(node), candidate) == 0) return true;
    return false;
}

bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && std::strcmp(name_of(node), name) == 0;
}

std::string attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string out(reinterpret_cast<const char*>(value));
    xmlFree(value);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool has_class(const xmlNode* node, std::string_view wanted) {
    const std::string classes = attribute(node, "class");
    size_t at = 0;
    while (at < classes.size()) {
        const size_t end = std::min(classes.find(' ', at), classes.size());
        if (std::string_view(classes).substr(at, end - at) == wanted) return true;
        at = end + 1;
    }
    return false;
}

bool has_ancestor(const xmlNode* node, const auto& names) {
    for (const xmlNode* up = node->parent; up && up->type == XML_ELEMENT_NODE; up = up->parent)
        if (is_one_of(up, names)) return true;
    return false;
}

std::string text_content(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    if (!content) return {};
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

// The next node of `root`'s subtree in document order, not below `node`
// unless `descend`; null at the subtree's end. Trees are walked this way,
// never by recursion: a page can nest elements without limit.
const xmlNode* next_node(const xmlNode* node, const xmlNode* root, bool descend) {
    if (descend && node->children) return node->children;
    for (; node && node != root; node = node->parent)
        if (node->next) return node->next;
    return nullptr;
}

bool is_permalink(const xmlNode* node) {
    if (!named(node, "a")) return false;
    if (has_class(node, "headerlink") || has_class(node, "anchor") || has_class(node, "permalink")) return true;
    const std::string text = tidy_block_text(text_content(node));
    for (const char* sign : permalink_signs)
        if (text == sign) return true;
    return false;
}

bool is_skip_link(const xmlNode* node) {
    if (!named(node, "a")) return false;
    const std::string classes = attribute(node, "class");
    const std::string text = tidy_block_text(text_content(node));
    return classes.find("skip") != std::string::npos || text.starts_with("Skip to") ||
           text.starts_with("Jump to");
}

// The page's own header and footer, not those of an article or section.
bool is_page_furniture(const xmlNode* node) {
    if (!named(node, "header") && !named(node, "footer")) return false;
    constexpr const char* content_elements[] = {"article", "main", "section"};
    return !has_ancestor(node, content_elements);
}

bool hidden(const xmlNode* node) {
    const std::string role = attribute(node, "role");
    for (const char* furniture : furniture_roles)
        if (role == furniture) return true;
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>("hidden")) || attribute(node, "aria-hidden") == "true" ||
           has_class(node, "visually-hidden") || has_class(node, "sr-only") || has_class(node, "screen-reader-text");
}

bool skipped(const xmlNode* node) {
    return is_one_of(node, skipped_elements) || hidden(node) || is_page_furniture(node) || is_permalink(node) ||
           is_skip_link(node);
}

bool marks_byline(const xmlNode* node) {
    if (named(node, "time") || named(node, "address")) return true;
    const std::string class_names = attribute(node, "class");
    return attribute(node, "rel").find("author") != std::string::npos ||
           class_names.find("author") != std::string::npos || class_names.find("byline") != std::string::npos;
}

bool preformatted(const xmlNode* node) {
    if (named(node, "pre") || named(node, "listing") || named(node, "xmp")) return true;
    const std::string style = attribute(node, "style");
    const size_t at = style.find("white-space");
    return at != std::string::npos && style.find("pre", at + 11) != std::string::npos &&
           style.find("pre-line", at + 11) == std::string::npos;
}

size_t columns_of(std::string_view utf8) {
    size_t columns = 0;
    for (char c : utf8) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

BlockKind running_text_kind(const HtmlWalk& walk) {
    if (walk.open_items > 0) return BlockKind::list_item;
    return walk.quote_depth > 0 ? BlockKind::quote : BlockKind::paragraph;
}

size_t item_level(const HtmlWalk& walk) { return walk.lists.empty() ? 0 : walk.lists.size() - 1; }

// Ends the block being collected. A list item's marker with nothing after it
// yet stays for the text that follows.
void end_block(HtmlWalk& walk) {
    if (tidy_block_text(walk.text.substr(walk.prefix_size)).empty()) return;
    std::string text = tidy_block_text(walk.text);
    BlockKind kind = walk.kind;
    if (kind == BlockKind::paragraph && walk.byline_marked && columns_of(text) <= longest_byline)
        kind = BlockKind::byline;
    if (kind == BlockKind::list_item) {
        add_list_item(walk.document, std::move(text), item_level(walk), walk.prefix_size);
    } else {
        add_block(walk.document, kind, std::move(text));
    }
    walk.text.clear();
    walk.prefix_size = 0;
    walk.kind = running_text_kind(walk);
    walk.byline_marked = false;
}

void append_text(HtmlWalk& walk, const xmlNode* node) {
    const char* content = reinterpret_cast<const char*>(node->content);
    if (!content) return;
    // Line ends in the source are spaces; only <br> breaks a line.
    for (const char* c = content; *c; ++c) walk.text += *c == '\n' ? ' ' : *c;
}

void read_preformatted(HtmlWalk& walk, const xmlNode* node) {
    end_block(walk);
    add_block(walk.document, BlockKind::code, tidy_code_text(text_content(node)));
}

// ---- tables ------------------------------------------------------------

// A table of data holds only text in its cells; one whose cells hold
// paragraphs, lists or other tables lays out a page and is read as blocks.
bool is_data_table(const xmlNode* table) {
    constexpr const char* layout_inside[] = {"p",  "div", "table", "ul", "ol", "pre", "blockquote",
                                             "h1", "h2",  "h3",    "h4", "h5", "h6",  "section"};
    for (const xmlNode* node = next_node(table, table, true); node; node = next_node(node, table, true))
        if (node->type == XML_ELEMENT_NODE && is_one_of(node, layout_inside)) return false;
    return true;
}

std::string cell_text(const xmlNode* cell) {
    std::string text;
    for (const xmlNode* node = next_node(cell, cell, true); node;) {
        const bool element = node->type == XML_ELEMENT_NODE;
        if (element && skipped(node)) {
            node = next_node(node, cell, false);
            continue;
        }
        if (node->type == XML_TEXT_NODE && node->content) text += reinterpret_cast<const char*>(node->content);
        if (element && named(node, "br")) text += ' ';
        node = next_node(node, cell, true);
    }
    return tidy_block_text(text);
}

void read_table(HtmlWalk& walk, const xmlNode* table) {
    end_block(walk);
    TableRows rows;
    for (const xmlNode* node = next_node(table, table, true); node; node = next_node(node, table, true)) {
        if (named(node, "caption")) add_block(walk.document, BlockKind::paragraph, cell_text(node));
        if (!named(node, "tr")) continue;
        rows.emplace_back();
        for (const xmlNode* cell = node->children; cell; cell = cell->next)
            if (named(cell, "td") || named(cell, "th")) rows.back().push_back(cell_text(cell));
    }
    add_table(walk.document, std::move(rows));
}

// ---- the walk ------------------------------------------------------------

enum class Step { skip, descend };

Step enter_list_item(HtmlWalk& walk) {
    end_block(walk);
    ++walk.open_items;
    walk.kind = BlockKind::list_item;
    if (!walk.lists.empty() && walk.lists.back().next > 0) {
        walk.text = std::to_string(walk.lists.back().next++) + ". ";
    } else {
        walk.text = "- ";
    }
    walk.prefix_size = walk.text.size();
    return Step::descend;
}

Step enter_element(HtmlWalk& walk, const xmlNode* node) {
    if (skipped(node)) return Step::skip;
    if (named(node, "br")) {
        walk.text += '\n';
        return Step::skip;
    }
    if (preformatted(node)) {
        read_preformatted(walk, node);
        return Step::skip;
    }
    if (named(node, "table") && is_data_table(node)) {
        read_table(walk, node);
        return Step::skip;
    }
    if (named(node, "li")) return enter_list_item(walk);
    if (named(node, "ul") || named(node, "ol")) {
        end_block(walk);
        walk.lists.push_back({named(node, "ol") ? 1 : 0, walk.document.size()});
    } else if (named(node, "blockquote")) {
        end_block(walk);
        ++walk.quote_depth;
        walk.kind = BlockKind::quote;
    } else if (is_one_of(node, block_elements)) {
        end_block(walk);
        if (is_one_of(node, heading_elements)) walk.kind = BlockKind::heading;
        walk.byline_marked = marks_byline(node);
    } else if (named(node, "sup") && columns_of(tidy_block_text(text_content(node))) <= longest_footnote_mark) {
        walk.text += '[';
    } else {
        walk.byline_marked = walk.byline_marked || marks_byline(node);
    }
    return Step::descend;
}

void leave_element(HtmlWalk& walk, const xmlNode* node) {
    if (named(node, "li")) {
        end_block(walk);
        --walk.open_items;
        walk.kind = running_text_kind(walk);
    } else if (named(node, "ul") || named(node, "ol")) {
        end_block(walk);
        mark_list_start(walk.document, walk.lists.back().first_block);
        walk.lists.pop_back();
        walk.kind = running_text_kind(walk);
    } else if (named(node, "blockquote")) {
        end_block(walk);
        --walk.quote_depth;
        walk.kind = running_text_kind(walk);
    } else if (is_one_of(node, block_elements)) {
        end_block(walk);
    } else if (named(node, "sup") && columns_of(tidy_block_text(text_content(node))) <= longest_footnote_mark) {
        walk.text += ']';
    }
}

void walk_tree(HtmlWalk& walk, const xmlNode* root) {
    const xmlNode* node = root->children;
    while (node) {
        bool descend = false;
        if (node->type == XML_ELEMENT_NODE) {
            descend = enter_element(walk, node) == Step::descend;
        } else if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            append_text(walk, node);
        }
        if (descend && node->children) {
            node = node->children;
            continue;
        }
        if (descend) leave_element(walk, node);
        // Up past every element whose last child this was.
        while (node != root && !node->next) {
            node = node->parent;
            if (node != root) leave_element(walk, node);
        }
        node = node == root ? nullptr : node->next;
    }
}

// ---- the part read ---------------------------------------------------------

// The page's <main> (or the element marked so), else its only <article>:
// what a page around an article puts beside it is not the article.
const xmlNode* content_root(const xmlNode* page) {
    const xmlNode* article = nullptr;
    size_t articles = 0;
    for (const xmlNode* node = next_node(page, page, true); node; node = next_node(node, page, true)) {
        if (node->type != XML_ELEMENT_NODE) continue;
        if (named(node, "main") || attribute(node, "role") == "main") return node;
        if (named(node, "article") && !has_ancestor(node, std::array{"article"})) {
            article = node;
            ++articles;
        }
    }
    return articles == 1 ? article : page;
}

const xmlNode* first_element(const xmlNode* page, const char* name) {
    for (const xmlNode* node = next_node(page, page, true); node; node = next_node(node, page, true))
        if (named(node, name)) return node;
    return nullptr;
}

// A page without <h1> is named by its <title>.
void add_title_heading(const xmlNode* page, Document& document, size_t first) {
    if (first_element(page, "h1")) return;
    const xmlNode* title = first_element(page, "title");
    if (!title) return;
    Document titled;
    add_block(titled, BlockKind::heading, tidy_block_text(text_content(title)));
    if (titled.empty()) return;
    if (first < document.size() && document[first].kind == BlockKind::heading &&
        document[first].text == titled.front().text)
        return;
    document.insert(document.begin() + static_cast<std::ptrdiff_t>(first), std::move(titled.front()));
}

// ---- parsing -------------------------------------------------------------

// What the parser reported: its own messages never reach the terminal.
struct ParseReport {
    bool encoding_failed = false;
    std::string lost;  // why text was left out, when it was
};

void note_error(void* data, xmlErrorPtr error) {
    ParseReport& report = *static_cast<ParseReport*>(data);
    if (!error) return;
    if (error->domain == XML_FROM_I18N || error->code == XML_ERR_INVALID_ENCODING ||
        error->code == XML_ERR_UNKNOWN_ENCODING || error->code == XML_ERR_UNSUPPORTED_ENCODING ||
        error->code == XML_I18N_CONV_FAILED) {
        report.encoding_failed = true;
    } else if (error->level == XML_ERR_FATAL && report.lost.empty() && error->message) {
        report.lost = tidy_block_text(error->message);
    }
}

void ignore_message(void*, const char*, ...) {}

struct DocFree {
    void operator()(xmlDoc* page) const { xmlFreeDoc(page); }
};
using Page = std::unique_ptr<xmlDoc, DocFree>;

Page parse(std::string_view bytes, const char* encoding, ParseReport& report) {
    xmlSetStructuredErrorFunc(&report, note_error);
    xmlSetGenericErrorFunc(nullptr, ignore_message);
    // HUGE lifts the parser's limits on depth and on the length of one text;
    // the walk above needs neither.
    htmlDocPtr page = htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, encoding,
                                     HTML_PARSE_RECOVER | HTML_PARSE_NONET | XML_PARSE_HUGE);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    xmlSetGenericErrorFunc(nullptr, nullptr);
    return Page(page);
}

// A page that does not name its encoding is taken as UTF-8 when its bytes
// are UTF-8; the parser would take it as Latin-1. A page whose bytes do not
// fit the encoding it names is read again as Windows-1252, which gives a
// character to every byte but 0x81, 0x8D, 0x8F, 0x90 and 0x9D: at one of
// those the conversion stops, and the page is refused as losing text.
Page parse_page(std::string_view bytes, ParseReport& report) {
    Page page = parse(bytes, looks_like_utf8(bytes) ? "UTF-8" : nullptr, report);
    if (!report.encoding_failed) return page;
    report = ParseReport();
    page = parse(bytes, "windows-1252", report);
    if (report.encoding_failed) report.lost = "its bytes fit no encoding";
    return page;
}
}  // namespace

void read_html(std::string_view bytes, Document& document, HtmlPart part) {
    if (bytes.size() > INT_MAX) throw ImportError("too large for the HTML reader");
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
    ParseReport report;
    const Page page = parse_page(bytes, report);
    if (!page) throw ImportError("not readable as HTML");
    const xmlNode* root = reinterpret_cast<const xmlNode*>(page.get());
    const size_t first = document.size();
    HtmlWalk walk{document, {}, 0, BlockKind::paragraph, false, 0, 0, {}};
    walk_tree(walk, part == HtmlPart::fragment ? root : content_root(root));
    end_block(walk);
    if (part == HtmlPart::page) add_title_heading(root, document, first);
    if (!report.lost.empty()) throw ImportError("part of its text is lost: " + report.lost);
}
