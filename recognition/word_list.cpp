#include "recognition/word_list.h"

#include <cstring>

WordList word_list;

namespace {
// Lines of one or two characters are markers: "#" opens the next level, any
// other character closes the group being read.
bool is_marker(uint8_t length) { return length == 1 || length == 2; }

void open_level(WordLevel& level, uint32_t first_line) {
    level.group_count = 0;
    level.groups[0] = {0, first_line};
}

// Place 49 is the last: a level never holds more than 49 closed groups, and a
// group-end line beyond them is passed over.
void close_group(WordLevel& level, uint32_t first_line) {
    if (level.group_count >= level_group_places - 1) return;
    ++level.group_count;
    level.groups[level.group_count] = {0, first_line};
}

void count_phrase(WordLevel& level) {
    WordGroup& group = level.groups[level.group_count];
    if (group.phrase_count < group_phrase_cap) ++group.phrase_count;
}
}  // namespace

uint8_t copy_list_line(const char* from, char* dest, uint8_t max) {
    uint8_t n = 0;
    for (; n < max && from[n] && from[n] != '\n'; ++n) dest[n] = from[n];
    dest[n] = '\0';
    return n;
}

const char* next_list_line(const char* from) {
    const char* end = from + std::strcspn(from, "\n");
    return *end ? end + 1 : end;
}

void read_phrase(const char* text, const WordGroup& group, int k, char (&dest)[list_line_max + 1]) {
    const char* pos = text + group.first_line;
    dest[0] = '\0';
    for (int line = 1; line <= k; ++line) {
        copy_list_line(pos, dest, list_line_max);
        pos = next_list_line(pos);
    }
}

void parse_word_list(const char* text, WordLevel (&levels)[word_levels]) {
    for (WordLevel& level : levels) level = WordLevel{};
    int current = -1;  // no level before the first marker; its lines are ignored
    char line[list_line_max + 1];
    for (const char* pos = text; *pos; pos = next_list_line(pos)) {
        uint8_t length = copy_list_line(pos, line, list_line_max);
        auto first_line = static_cast<uint32_t>(next_list_line(pos) - text);
        if (is_marker(length) && line[0] == '#') {
            if (++current == word_levels) return;  // a seventh marker ends the list
            open_level(levels[current], first_line);
        } else if (current < 0) {
            continue;
        } else if (is_marker(length)) {
            close_group(levels[current], first_line);
        } else {
            count_phrase(levels[current]);
        }
    }
}

void reset_word_list() { word_list = WordList{}; }
