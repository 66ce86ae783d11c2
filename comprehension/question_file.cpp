#include "comprehension/question_file.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr char comment_mark = '|';
constexpr char terminator_mark = '*';

// Pre: `p` is at the start of a line. Returns the start of the next line, or
// the text's NUL.
const char* after_line(const char* p) {
    while (*p && *p != '\n') ++p;
    return *p ? p + 1 : p;
}

// A line of nothing but spaces (at the end of the text, maybe without its
// line feed). Pre: `p` is at the start of a line.
bool is_blank_line(const char* p) {
    while (*p == ' ') ++p;
    return *p == '\n' || *p == '\0';
}

// Steps over one byte unless it is the text's NUL.
const char* skip_byte(const char* p) { return *p ? p + 1 : p; }

// From the block's start up to the next "*" or the end of the text: line
// feeds minus "|" bytes, so that a comment line does not move the block.
int32_t centring_line_count(const char* p) {
    int64_t count = 0;
    for (; *p && *p != terminator_mark; ++p) {
        if (*p == '\n') ++count;
        if (*p == comment_mark) --count;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
}
}  // namespace

int64_t count_announced_questions(const char* text) {
    int64_t count = 0;
    bool in_comment = false;
    const char* after_last_block = text;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            in_comment = false;
        } else if (*p == comment_mark) {
            in_comment = true;
        } else if (*p == terminator_mark && !in_comment) {
            ++count;
            after_last_block = skip_byte(p + 1);  // as read_question_block steps over it
        }
    }
    // A last block without its "*" is still a question the quiz asks.
    if (question_starts_at(after_last_block)) ++count;
    return count;
}

bool question_starts_at(const char* position) {
    const char* p = position;
    while (*p == comment_mark || (*p && is_blank_line(p))) p = after_line(p);
    return *p != '\0';
}

QuestionBlock read_question_block(const char* position) {
    QuestionBlock block;
    const char* p = position;
    bool key_due = true;
    // Blank lines before the key separate blocks: they are neither the key
    // nor lines of the block, so they do not move it either.
    int32_t blank_lines_before_key = 0;
    while (*p && *p != terminator_mark) {
        if (*p == comment_mark) {
            p = after_line(p);
        } else if (key_due && is_blank_line(p)) {
            p = after_line(p);
            blank_lines_before_key += p[-1] == '\n';
        } else if (key_due) {
            block.right_letter = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(*p)));
            p = skip_byte(p + 1);  // the letter and the byte after it, whatever it is
            key_due = false;
        } else {
            const char* start = p;
            while (*p && *p != '\n') ++p;
            block.display_lines.emplace_back(start, static_cast<size_t>(p - start));
            p = skip_byte(p);
        }
    }
    block.line_count = centring_line_count(position) - blank_lines_before_key;
    if (*p == terminator_mark) p = skip_byte(p + 1);  // the "*" and the byte after it
    block.next = p;
    block.last = !question_starts_at(p);
    return block;
}

int first_display_row(int32_t line_count) { return static_cast<int>(9 + (int64_t{13} - line_count) / 2); }
