#pragma once
// What every reader of a source format produces and every layout consumes:
// the text as a run of blocks, each of one kind, in UTF-8.

#include <string>
#include <string_view>
#include <vector>

enum class BlockKind { paragraph, heading, quote, byline, list_item, code };

// In a code block '\n' separates lines that are kept as they are. In any
// other block the text is one run of words with single spaces, and a '\n'
// is a line break the source asked for.
struct Block {
    BlockKind kind = BlockKind::paragraph;
    std::string text;
    bool opens_list = false;  // the first item of a list
};

using Document = std::vector<Block>;

// Source text as block text: every run of white space and control
// characters becomes one space, except that a '\n' stays as a line break
// with no spaces around it; no space at either end.
std::string tidy_block_text(std::string_view text);

// Source lines as a code block: tabs expanded to the next multiple of 8,
// control characters dropped, spaces at line ends and blank lines at either
// end removed.
std::string tidy_code_text(std::string_view text);

// Appends a block unless its text is empty.
void add_block(Document& document, BlockKind kind, std::string text);

// Marks the first block from `first` on as opening a list, when it is a
// list item: the blocks from `first` on are the items of one list.
void mark_list_start(Document& document, size_t first);
