#pragma once
// Main menu items 4 and 5: choosing and loading a text for the eye scanning
// drill, then the drill.

#include "dialogs/message_box.h"

// The help pages the main menu shows before each flow starts.
extern const char* const plain_scan_help_table[];
extern const char* const odv_scan_help_table[];

// Shown under the requester for plain text files.
extern const char* const ascii_warning_table[];

// Item 4: a plain text file ("*.ASC").
void run_plain_scan_flow();
// Item 5: a magazine-format file ("*.TXT").
void run_odv_scan_flow();
