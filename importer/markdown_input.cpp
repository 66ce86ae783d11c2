#include "importer/markdown_input.h"

#include <cmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "importer/html_input.h"
#include "importer/markdown_footnotes.h"
#include "importer/pipe_table.h"

namespace {
// Stands for a soft line break while a paragraph is collected: a space in
// the end, but where a byline's line ends.
constexpr char soft_break = '\x01';

struct OpenList {
    int next = 0;  // 0 for a bulleted list, else the next number
    size_t first_block = 0;
};

// The walk goes through cmark's iterator, never by recursion: a source can
// nest quotes, lists and emphasis tens of thousands deep.
struct MarkdownWalk {
    Document document;
    int quote_depth = 0;
    std::vector<OpenList> lists;
    std::string item_marker;  // a list item's marker, until its first paragraph takes it
    std::string text;         // the paragraph or heading being collected
    // Text of the nodes read since the last node of another kind: the
    // library splits "[^1]" into "[", "^1" and "]", so references are looked
    // for only in the whole run, and never in code.
    std::string text_run;
    FootnoteNumbers notes;
};

std::string literal(cmark_node* node) {
    const char* text = cmark_node_get_literal(node);
    return text ? text : "";
}

std::string without_soft_breaks(std::string text) {
    for (char& c : text)
        if (c == soft_break) c = ' ';
    return tidy_block_text(text);
}

bool follows_title(const MarkdownWalk& walk) {
    return walk.document.size() == 1 && walk.document.front().kind == BlockKind::heading;
}

size_t item_level(const MarkdownWalk& walk) { return walk.lists.empty() ? 0 : walk.lists.size() - 1; }

// The paragraph right after the title: its first line is the byline when it
// starts with "By ".
bool split_byline(MarkdownWalk& walk, const std::string& text) {
    if (!follows_title(walk) || walk.quote_depth > 0 || !walk.lists.empty() || !text.starts_with("By "))
        return false;
    const size_t end = text.find_first_of(std::string("\n") + soft_break);
    add_block(walk.document, BlockKind::byline, without_soft_breaks(text.substr(0, end)));
    if (end != std::string::npos)
        add_block(walk.document, BlockKind::paragraph, without_soft_breaks(text.substr(end + 1)));
    return true;
}

void end_paragraph(MarkdownWalk& walk) {
    const std::string text = std::move(walk.text);
    walk.text.clear();
    if (split_byline(walk, text)) return;
    TableRows rows;
    if (read_pipe_table(text, soft_break, rows)) {
        add_table(walk.document, std::move(rows));
    } else if (!walk.lists.empty()) {
        const size_t marker = walk.item_marker.size();
        add_list_item(walk.document, without_soft_breaks(walk.item_marker + text), item_level(walk), marker);
        walk.item_marker.clear();
    } else {
        add_block(walk.document, walk.quote_depth > 0 ? BlockKind::quote : BlockKind::paragraph,
                  without_soft_breaks(text));
    }
}

void enter_list(MarkdownWalk& walk, cmark_node* node) {
    const bool ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
    walk.lists.push_back({ordered ? std::max(cmark_node_get_list_start(node), 1) : 0, walk.document.size()});
}

void leave_list(MarkdownWalk& walk) {
    mark_list_start(walk.document, walk.lists.back().first_block);
    walk.lists.pop_back();
}

void enter_item(MarkdownWalk& walk) {
    int& next = walk.lists.back().next;
    walk.item_marker = next > 0 ? std::to_string(next++) + ". " : "- ";
}

// An item that opens with a nested list or code still shows its marker.
void place_pending_marker(MarkdownWalk& walk) {
    if (walk.item_marker.empty()) return;
    const size_t level = item_level(walk);
    walk.document.push_back(make_block(BlockKind::list_item, walk.item_marker.substr(0, walk.item_marker.size() - 1)));
    walk.document.back().level = level;
    walk.document.back().marker = walk.item_marker.size() - 1;
    walk.item_marker.clear();
}

void collect_inline(MarkdownWalk& walk, cmark_node* node) {
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_TEXT: walk.text_run += literal(node); break;
    case CMARK_NODE_CODE: walk.text += literal(node); break;
    case CMARK_NODE_SOFTBREAK: walk.text += soft_break; break;
    case CMARK_NODE_LINEBREAK: walk.text += '\n'; break;
    default: break;
    }
}

void enter_node(MarkdownWalk& walk, cmark_node* node) {
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_PARAGRAPH:
    case CMARK_NODE_HEADING: walk.text.clear(); break;
    case CMARK_NODE_BLOCK_QUOTE: ++walk.quote_depth; break;
    case CMARK_NODE_LIST:
        place_pending_marker(walk);
        enter_list(walk, node);
        break;
    case CMARK_NODE_ITEM: enter_item(walk); break;
    case CMARK_NODE_CODE_BLOCK:
        place_pending_marker(walk);
        add_block(walk.document, BlockKind::code, tidy_code_text(literal(node)));
        break;
    case CMARK_NODE_HTML_BLOCK: read_html(literal(node), walk.document); break;
    default: collect_inline(walk, node);
    }
}

void leave_node(MarkdownWalk& walk, cmark_node* node) {
    switch (cmark_node_get_type(node)) {
    case CMARK_NODE_PARAGRAPH: end_paragraph(walk); break;
    case CMARK_NODE_HEADING:
        add_block(walk.document, BlockKind::heading, without_soft_breaks(walk.text));
        walk.text.clear();
        break;
    case CMARK_NODE_BLOCK_QUOTE: --walk.quote_depth; break;
    case CMARK_NODE_LIST: leave_list(walk); break;
    case CMARK_NODE_ITEM: walk.item_marker.clear(); break;
    default: break;
    }
}

void end_text_run(MarkdownWalk& walk) {
    if (walk.text_run.empty()) return;
    walk.text += with_footnote_marks(walk.text_run, walk.notes);
    walk.text_run.clear();
}

struct NodeFree {
    void operator()(cmark_node* node) const { cmark_node_free(node); }
};
struct IterFree {
    void operator()(cmark_iter* iter) const { cmark_iter_free(iter); }
};
}  // namespace

namespace {
void walk_markdown(MarkdownWalk& walk, std::string_view utf8) {
    const std::unique_ptr<cmark_node, NodeFree> root(
        cmark_parse_document(utf8.data(), utf8.size(), CMARK_OPT_DEFAULT));
    if (!root) return;
    const std::unique_ptr<cmark_iter, IterFree> iter(cmark_iter_new(root.get()));
    for (cmark_event_type event; (event = cmark_iter_next(iter.get())) != CMARK_EVENT_DONE;) {
        cmark_node* node = cmark_iter_get_node(iter.get());
        if (cmark_node_get_type(node) != CMARK_NODE_TEXT) end_text_run(walk);
        if (event == CMARK_EVENT_ENTER) enter_node(walk, node);
        if (event == CMARK_EVENT_EXIT) leave_node(walk, node);
    }
}

// Note `number` as blocks, its first paragraph starting with the number in
// brackets, as its marks in the text show it.
void append_note(MarkdownWalk& walk, size_t number) {
    const size_t first = walk.document.size();
    walk_markdown(walk, walk.notes.note(number).text);
    const std::string mark = "[" + std::to_string(number) + "]";
    if (first < walk.document.size() && walk.document[first].kind == BlockKind::paragraph) {
        walk.document[first].text = mark + " " + walk.document[first].text;
    } else {
        walk.document.insert(walk.document.begin() + static_cast<std::ptrdiff_t>(first),
                             make_block(BlockKind::paragraph, mark));
    }
}

// The notes go after the text in the order of their numbers; a note that
// refers to another numbers it then, and the notes nothing refers to follow.
void append_notes(MarkdownWalk& walk) {
    size_t number = 1;
    for (; number <= walk.notes.count(); ++number) append_note(walk, number);
    walk.notes.number_the_rest();
    for (; number <= walk.notes.count(); ++number) append_note(walk, number);
}
}  // namespace

Document read_markdown(std::string_view utf8) {
    SplitFootnotes split = split_footnotes(utf8);
    MarkdownWalk walk;
    walk.notes = FootnoteNumbers(std::move(split.definitions));
    walk_markdown(walk, split.body);
    append_notes(walk);
    return std::move(walk.document);
}
