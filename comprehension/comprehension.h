#pragma once
// The comprehension test: an article read against the clock, the reading
// speed in words per minute, and the article's questions, which decide
// whether that speed counts.

#include "dialogs/message_box.h"

// The help page the main menu shows before the test starts.
extern const char* const comprehension_help_table[];
// Shown when the chosen article has no question file beside it.
extern const char* const load_error_table[];

// Main menu item 0: choose an article ("*.CMP"), load its question file and
// the article itself, and run the test on them.
void run_comprehension_flow();

// Runs the test on the current TextDocument (the article) with the formatted
// question text: instructions, timed reading, the time box, then the quiz.
// A test that reached its evaluation goes into the journal, under
// `article_name`.
void run_comprehension_test(const char* question_text, const char* article_name = "");
