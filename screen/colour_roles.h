#pragma once
// What each element of the screen is drawn in, by role: one table with the
// attribute for a colour display and the one for a monochrome display side
// by side. Call sites name the role, never the number.

#include <cstdint>

enum class Role : uint8_t {
    background,      // the ▒ fill behind every screen
    title_bar,       // row 1
    dialog,          // message boxes, questions, help pages
    menu,            // menu box and items
    menu_disabled,   // an item that cannot be chosen
    menu_highlight,  // the item under the highlight
    menu_hotkey,     // an item's key letter
    flash_field,     // the recognition drill's field the phrase flashes in
    scan_text,       // the eye scanning drill's text, hidden until the box passes
    scan_box,        // the box that shows the text as it moves
    scan_rule,       // the rules above and below the scanning window, the pace line
    reading_page,    // the comprehension test's page and its rules
    reading_text,    // the article's text on that page
    quiz_question,   // a question and its answers
    quiz_status,     // the quiz's status line
    flash_phrase,    // the fixation point and the flashed phrase
    drill_window,    // the recognition drill's window and its level
    drill_choice,    // a choice in the drill's list
    drill_selected,  // the choice under the bar
    drill_prompt,    // the drill's line asking which phrase was shown
    requester,       // the file requester's window
    requester_bar,   // the bar in its lists and the field being edited
    requester_help,  // its help box
    exit_screen,     // what the program leaves on the screen as it ends
    chart_bar,       // a bar of a progress chart
    chart_shaded,    // a bar of a result that does not count (an invalid speed)
};

struct RoleColours {
    uint8_t colour;
    uint8_t mono;
};

// Indexed by Role. The numbers are PC attributes: background in the high
// nibble, foreground in the low one.
inline constexpr RoleColours role_table[] = {
    /* background     */ {0x67, 0x67},
    /* title_bar      */ {0x1F, 0x1F},
    /* dialog         */ {0x76, 0x76},
    /* menu           */ {0x30, 0x07},
    /* menu_disabled  */ {0x38, 0x00},
    /* menu_highlight */ {0x1F, 0x70},
    /* menu_hotkey    */ {0x3F, 0x0F},
    /* flash_field    */ {0x1F, 0x70},
    /* scan_text      */ {0x11, 0x00},
    /* scan_box       */ {0x0E, 0x70},
    /* scan_rule      */ {0x1F, 0x1F},
    /* reading_page   */ {0x1F, 0x1F},
    /* reading_text   */ {0x13, 0x13},
    /* quiz_question  */ {0x1F, 0x1F},
    /* quiz_status    */ {0x17, 0x17},
    /* flash_phrase   */ {0x1F, 0x1F},
    /* drill_window   */ {0x3F, 0x3F},
    /* drill_choice   */ {0x30, 0x30},
    /* drill_selected */ {0x1F, 0x1F},
    /* drill_prompt   */ {0x34, 0x34},
    /* requester      */ {0x30, 0x07},
    /* requester_bar  */ {0x1F, 0x70},
    /* requester_help */ {0x74, 0x74},
    /* exit_screen    */ {0x0F, 0x0F},
    /* chart_bar      */ {0x71, 0x70},
    /* chart_shaded   */ {0x74, 0x70},
};

constexpr RoleColours role_colours(Role role) { return role_table[static_cast<int>(role)]; }

// The role's attribute for the display in use (colour_display).
uint8_t role_attr(Role role);
