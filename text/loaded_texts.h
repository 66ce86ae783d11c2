#pragma once
// The texts the exercises have loaded, kept between runs so that going back
// into an exercise offers the same text again, and the messages about them.

#include "dialogs/message_box.h"
#include "text/text_document.h"

extern TextBlock question_text;
extern TextBlock article_text;
extern TextBlock scan_text;

extern const char* const already_loaded_table[];
extern const char* const out_of_memory_table[];
extern const char* const long_text_table[];

// Says so in a box (long_text_table, until Space) when the current text has
// more lines than the line index holds: the lines past them can be neither
// read nor scanned, though the reading speed counts the whole text.
void tell_when_text_is_cut();

// Lets go of every loaded text.
void reset_loaded_texts();
