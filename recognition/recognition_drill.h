#pragma once
// The recognition drill: a phrase is flashed and picked from five look-alike
// phrases; after every ten questions the flash time or the level adapts.

#include "dialogs/message_box.h"

// The help page the main menu shows before the drill starts.
extern const char* const recognition_help_table[];

// Runs the drill until Esc at the level question. Uses word_list.
void run_recognition_test();

// Main menu item 1: the drill, then a repaint of the menu screen.
void run_recognition_flow();
