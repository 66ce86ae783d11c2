#pragma once
// The main menu, its pages and the loop that dispatches its items.

#include "dialogs/menu.h"
#include "dialogs/message_box.h"

extern Menu main_menu;
extern const char menu_status_line[];
extern const char* const quit_table[];
extern const char* const main_help_table[];
extern const char* const about_table[];
extern const char* const about_journal_table[];

// Item numbers of the main menu.
constexpr int item_comprehension = 0;
constexpr int item_recognition = 1;
constexpr int item_plain_scan = 4;
constexpr int item_odv_scan = 5;
constexpr int item_progress = 6;  // a label line while the journal is off
constexpr int item_help = 7;
constexpr int item_about = 8;
constexpr int item_exit = 9;

// The start values of the main menu record (menu_init changes it); with
// the journal on, the label line between the drills and Help offers the
// progress screens, and the box keeps its size.
Menu main_menu_start();

void paint_menu_screen();
void main_menu_loop();
