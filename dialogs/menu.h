#pragma once
// A framed vertical menu with a title, a highlight bar, hotkey letters and
// label lines that cannot be chosen.

#include <cstdint>

constexpr int menu_slots = 13;  // 12 items and the empty text that ends the list

struct MenuItem {
    char text[81];
};

struct Menu {
    char title[81];
    MenuItem items[menu_slots];
    uint8_t enabled[menu_slots];
    uint8_t attr_normal;
    uint8_t attr_disabled;
    uint8_t attr_highlight;
    uint8_t attr_hotkey;  // 0: hotkey letters are not marked
    int16_t current;
    int16_t left;  // 0: centred by menu_init
    int16_t top;   // 0: centred by menu_init
    char exit_scans[50];
    // Set by menu_init.
    int16_t width;
    int16_t height;
    int16_t previous;
    int16_t count;
    uint8_t hotkeys[menu_slots];
    uint8_t hotkey_pos[menu_slots];
    int16_t title_left;
};

void menu_init(Menu& menu);
void menu_draw(const Menu& menu);
void menu_run(Menu& menu);
