#include "importer/markdown_input.h"

#include <cmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "importer/html_input.h"

namespace {
// Stands for a soft line break while a paragraph is collected: a space in
// the end, but where a byline's line ends.
constexpr char soft_break = '\x01';

struct MarkdownWalk {
    Document document;
    int quote_depth = 0;
    std::vector<int> lists;   // 0 for a bulleted list, else the next number
    std::string item_marker;  // a list item's marker, until its first paragraph takes it
};

std::string literal(cmark_node* node) {
    const char* text = cmark_node_get_literal(node);
    return text ? text : "";
}

void collect_inline(cmark_node* node, std::string& text) {
    for (cmark_node* child = cmark_node_first_child(node); child; child = cmark_node_next(child)) {
        switch (cmark_node_get_type(child)) {
        case CMARK_NODE_TEXT:
        case CMARK_NODE_CODE: text += literal(child); break;
        case CMARK_NODE_SOFTBREAK: text += soft_break; break;
        case CMARK_NODE_LINEBREAK: text += '\n'; break;
        case CMARK_NODE_HTML_INLINE: break;
        default: collect_inline(child, text);
        }
    }
}

std::string inline_text(cmark_node* node) {
    std::string text;
    collect_inline(node, text);
    return text;
}

std::string without_soft_breaks(std::string text) {
    for (char& c : text)
        if (c == soft_break) c = ' ';
    return tidy_block_text(text);
}

bool follows_title(const MarkdownWalk& walk) {
    return walk.document.size() == 1 && walk.document.front().kind == BlockKind::heading;
}

// The paragraph right after the title: its first line is the byline when it
// starts with "By ".
bool split_byline(MarkdownWalk& walk, const std::string& text) {
    if (!follows_title(walk) || walk.quote_depth > 0 || !walk.item_marker.empty() || !text.starts_with("By "))
        return false;
    const size_t end = text.find_first_of(std::string("\n") + soft_break);
    add_block(walk.document, BlockKind::byline, without_soft_breaks(text.substr(0, end)));
    if (end != std::string::npos)
        add_block(walk.document, BlockKind::paragraph, without_soft_breaks(text.substr(end + 1)));
    return true;
}

void read_paragraph(MarkdownWalk& walk, cmark_node* node) {
    const std::string text = inline_text(node);
    if (split_byline(walk, text)) return;
    if (!walk.item_marker.empty()) {
        add_block(walk.document, BlockKind::list_item, without_soft_breaks(walk.item_marker + text));
        walk.item_marker.clear();
    } else {
        add_block(walk.document, walk.quote_depth > 0 ? BlockKind::quote : BlockKind::paragraph,
                  without_soft_breaks(text));
    }
}

void read_blocks(MarkdownWalk& walk, cmark_node* parent);

void read_list_item(MarkdownWalk& walk, cmark_node* node) {
    walk.item_marker = walk.lists.back() > 0 ? std::to_string(walk.lists.back()++) + ". " : "- ";
    read_blocks(walk, node);
    walk.item_marker.clear();
}

void read_list(MarkdownWalk& walk, cmark_node* node) {
    const bool ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
    walk.lists.push_back(ordered ? std::max(cmark_node_get_list_start(node), 1) : 0);
    const size_t first = walk.document.size();
    read_blocks(walk, node);
    walk.lists.pop_back();
    mark_list_start(walk.document, first);
}

void read_block(MarkdownWalk& walk, cmark_node* node) {
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_HEADING:
        add_block(walk.document, BlockKind::heading, without_soft_breaks(inline_text(node)));
        break;
    case CMARK_NODE_PARAGRAPH: read_paragraph(walk, node); break;
    case CMARK_NODE_BLOCK_QUOTE:
        ++walk.quote_depth;
        read_blocks(walk, node);
        --walk.quote_depth;
        break;
    case CMARK_NODE_LIST: read_list(walk, node); break;
    case CMARK_NODE_ITEM: read_list_item(walk, node); break;
    case CMARK_NODE_CODE_BLOCK: add_block(walk.document, BlockKind::code, tidy_code_text(literal(node))); break;
    case CMARK_NODE_HTML_BLOCK: read_html(literal(node), walk.document); break;
    default: read_blocks(walk, node);
    }
}

void read_blocks(MarkdownWalk& walk, cmark_node* parent) {
    for (cmark_node* child = cmark_node_first_child(parent); child; child = cmark_node_next(child))
        read_block(walk, child);
}
}  // namespace

Document read_markdown(std::string_view utf8) {
    cmark_node* root = cmark_parse_document(utf8.data(), utf8.size(), CMARK_OPT_DEFAULT);
    MarkdownWalk walk;
    if (root) read_blocks(walk, root);
    cmark_node_free(root);
    return std::move(walk.document);
}
