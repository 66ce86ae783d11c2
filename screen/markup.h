#pragma once
// Markup: text with colour codes. "~" and two hex digits set the attribute
// of the characters after it (ignored under the monochrome switch).

// Writers; positions are 1-based, as for the other cell writers.
void put_markup(int column, int row, const char* text);
void put_markup_centred(int left, int right, int row, const char* text);

// Number of visible characters of a markup text ("~" and the two characters
// of each colour code do not count).
int markup_visible_length(const char* text);
