#pragma once
// What every reader of a source format produces and every layout consumes:
// the text as a run of blocks, each of one kind, in UTF-8.

#include <string>
#include <string_view>
#include <vector>

enum class BlockKind { paragraph, heading, quote, byline, list_item, code, table };

// A table's cells, row by row, each cell's text tidied; the first row is
// the header when the source marks one.
using TableRows = std::vector<std::vector<std::string>>;

// In a code block '\n' separates lines that are kept as they are. In any
// other block the text is one run of words with single spaces, and a '\n'
// is a line break the source asked for.
struct Block {
    BlockKind kind = BlockKind::paragraph;
    std::string text;
    bool opens_list = false;  // the first item of a list
    size_t level = 0;         // a list item's nesting: 0 for an item of a list in no other
    size_t marker = 0;        // a list item's marker ("- ", "12. ") at the start of text, in bytes
    TableRows rows;           // a table's cells; text is empty
};

using Document = std::vector<Block>;

// Source text as block text: every run of white space (no-break and other
// wide spaces too) and control characters becomes one space, except that a
// '\n' stays as a line break with no spaces around it; no space at either
// end; signs of no width (soft hyphen, zero-width space) are left out.
std::string tidy_block_text(std::string_view text);

// Source lines as a code block: tabs expanded to the next multiple of 8,
// control characters dropped, spaces at line ends and blank lines at either
// end removed.
std::string tidy_code_text(std::string_view text);

Block make_block(BlockKind kind, std::string text);

// Appends a block unless its text is empty.
void add_block(Document& document, BlockKind kind, std::string text);

// Appends a list item at `level` whose text starts with a marker of
// `marker` bytes (0 for a further paragraph of an item), unless it holds no
// more than the marker.
void add_list_item(Document& document, std::string text, size_t level, size_t marker);

// Appends a table unless it has no cell with text.
void add_table(Document& document, TableRows rows);

// Marks the first block from `first` on as opening a list, when it is a
// list item: the blocks from `first` on are the items of one list.
void mark_list_start(Document& document, size_t first);
