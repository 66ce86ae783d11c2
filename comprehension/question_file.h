#pragma once
// Reading a question file's text. Each question is one block:
//   comment lines, starting with "|", anywhere: skipped;
//   the key line: the letter of the right answer, alone on its line;
//   display lines: the question and its choices, shown as they are;
//   a terminator line starting with "*".
// The line after a terminator is the key line of the next block. Blank lines
// (nothing but spaces) between blocks and after the last one are skipped.

#include <cstdint>
#include <string_view>
#include <vector>

// The number of questions the text announces: every "*" byte, wherever it
// stands in a line, except after a "|" on the same line, and a last block
// that lacks its "*".
int64_t count_announced_questions(const char* text);

// True when a question starts at `position`: something other than comment
// lines is left before the end of the text.
bool question_starts_at(const char* position);

struct QuestionBlock {
    uint8_t right_letter = 0;  // the key, upper-cased; 0 when the block has no key line
    int32_t line_count = 0;    // the block's lines as counted for centring
    std::vector<std::string_view> display_lines;
    const char* next = nullptr;  // read position after the block
    bool last = true;            // no question follows
};

// Reads the block that starts at `position`. Never reads past the text's NUL.
QuestionBlock read_question_block(const char* position);

// Screen row of a block's first display line: the block is centred on the
// 13 rows from row 9 down.
int first_display_row(int32_t line_count);
