#pragma once
// The recognition word list: six levels of groups of look-alike phrases, read
// once at start-up from "WORDS.RCG" and kept for the whole run. Phrases are
// not copied out: the drill reads them from the text when it needs them.

#include <cstdint>
#include <string>

#include "text/text_document.h"

constexpr int word_levels = 6;
constexpr int level_group_places = 50;  // the closed groups and the one being read
constexpr int group_phrase_cap = 50;
constexpr int list_line_max = 80;

struct WordGroup {
    int16_t phrase_count;  // 0 to 50
    uint32_t first_line;   // offset in the text of the group's first line
};

struct WordLevel {
    int16_t group_count;  // closed groups; place group_count is the one being read
    WordGroup groups[level_group_places];
};

struct WordList {
    TextBlock list_text;            // none: no word list
    WordLevel levels[word_levels];  // index 0 is level 1
};

extern WordList word_list;

// Copies the line at `from` into `dest` up to the end of the text, the LF or
// `max` characters, whichever comes first, and NUL-terminates it. `dest`
// holds max + 1 characters. Returns the number of characters copied.
uint8_t copy_list_line(const char* from, char* dest, uint8_t max);

// The start of the line after the one at `from`, or the end of the text. A
// line longer than list_line_max is stepped over whole, not at the cut.
const char* next_list_line(const char* from);

// Phrase k (from 1) of a group, read line by line from the list's text.
void read_phrase(const char* text, const WordGroup& group, int k, char (&dest)[list_line_max + 1]);

// Fills `levels` from a word list text; the groups'
// first_line offsets count from `text`.
void parse_word_list(const char* text, WordLevel (&levels)[word_levels]);

// Reads "WORDS.RCG" from the current directory or the data directories and
// fills word_list; word_list.list_text stays none when there is no file.
void load_word_list();

// Back to the zeroed state of a program that has not loaded its list.
void reset_word_list();

// The one line for standard error when the list could not be read: the file
// and every place it was looked for.
std::string word_list_missing_message();
