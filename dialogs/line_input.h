#pragma once
// Editing one line of text in place, in a window of fixed width that scrolls
// sideways under the cursor.

#include <cstdint>

// Edits `text` (NUL-terminated, room for max_length + 1 bytes) until Enter,
// Esc or a key whose scan code is in `end_keys`; key_scan and key_char hold
// the ending key afterwards. The cursor is left visible for the caller to hide.
// Editing starts at the first character, or after the last with
// `start_at_end`. Characters from 0x80 up are typed letters of code page 437.
void edit_line(int column, int row, int width, int max_length, char* text, uint8_t attribute, const char* end_keys,
               bool start_at_end = false);

void insert_char_at(char* p, char c);
void delete_char_at(char* p);
