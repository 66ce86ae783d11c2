/*
 * Lays out, draws and runs a menu that lives entirely in a Menu struct. menu_init must come first.
 * It counts the items up to the first empty text and cuts each text at its first '~'. It takes the
 * first non-space character as the hotkey, sizes and centres the frame, and on a monochrome
 * display replaces the four attributes. menu_draw paints the frame, the items and the highlight.
 * menu_run then reads keys and moves current, repainting only the previous and current rows, until
 * Enter, Esc, F1 or a key in exit_scans ends it.
 */
#include "dialogs/menu.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "screen/boxes.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {
// A label is shown without its leading dot and is never highlighted.
bool is_label(const Menu& menu, int i) { return menu.items[i].text[0] == '.'; }

bool can_highlight(const Menu& menu, int i) { return menu.enabled[i] && !is_label(menu, i); }

// Items start two rows below the frame's top line, so height = count + 4 leaves one spare row
// above and below the list. With top 5, item 0 lands on row 7.
int item_row(const Menu& menu, int i) { return menu.top + 2 + i; }

// An item in attr_normal (or attr_disabled) with its hotkey letter marked.
void draw_item(const Menu& menu, int i) {
    uint8_t attr = menu.enabled[i] ? menu.attr_normal : menu.attr_disabled;
    // On a monochrome display, disabled items are skipped entirely.
    if (!menu.enabled[i] && !colour_display) return;
    const char* text = menu.items[i].text;
    int row = item_row(menu, i), column = menu.left + 2;
    if (is_label(menu, i)) {
        put_text(row, column, attr, text + 1);
        return;
    }
    put_text(row, column, attr, text);
    // The hotkey cell is repainted over the plain text. It is not marked when attr_hotkey is 0 or
    // the item is disabled.
    if (menu.attr_hotkey != 0 && menu.enabled[i])
        put_cell(column + menu.hotkey_pos[i], row, menu.attr_hotkey, static_cast<uint8_t>(text[menu.hotkey_pos[i]]));
}

void draw_highlight(const Menu& menu, int i) {
    // The bar covers only the item's text and carries no hotkey mark.
    put_text(item_row(menu, i), menu.left + 2, menu.attr_highlight, menu.items[i].text);
}

// The first enabled item after `current` whose hotkey is `letter`, wrapping
// round so that `current` itself is looked at last; -1 when none.
int find_hotkey(const Menu& menu, uint8_t letter) {
    // With count 4 and current 2, this checks 3, 0, 1 and then 2.
    for (int step = 1; step <= menu.count; ++step) {
        int i = (menu.current + step) % menu.count;
        if (menu.enabled[i] && menu.hotkeys[i] == letter) return i;
    }
    return -1;
}
}  // namespace

void menu_init(Menu& menu) {
    int count = 0, longest = 0;
    for (; count < menu_slots && menu.items[count].text[0]; ++count) {
        char* text = menu.items[count].text;
        longest = std::max(longest, static_cast<int>(std::strlen(text)));
        // The text is cut in place, so the menu shows only what comes before the '~'.
        if (char* tilde = std::strchr(text, '~')) *tilde = '\0';
        int pos = 0;
        while (text[pos] == ' ') ++pos;
        menu.hotkey_pos[count] = static_cast<uint8_t>(pos);
        menu.hotkeys[count] = static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(text[pos])));
    }
    menu.count = static_cast<int16_t>(count);
    // With 80 columns and a longest text of 20, the width is 24 and left = (80 - 24) / 2 + 1 = 29.
    if (menu.left == 0) menu.left = static_cast<int16_t>((grid_columns - (longest + 4)) / 2 + 1);
    if (menu.top == 0) menu.top = static_cast<int16_t>((grid_rows - (count + 4)) / 2 + 1);
    menu.width = static_cast<int16_t>(longest + 4);
    menu.height = static_cast<int16_t>(count + 4);
    menu.title_left = static_cast<int16_t>(menu.left + (menu.width - static_cast<int>(std::strlen(menu.title))) / 2);
    // previous starts equal to current, so the first repaint in menu_run only touches one row.
    menu.previous = menu.current;
    if (!colour_display) {
        menu.attr_normal = role_colours(Role::menu).mono;
        menu.attr_disabled = role_colours(Role::menu_disabled).mono;
        menu.attr_highlight = role_colours(Role::menu_highlight).mono;
        menu.attr_hotkey = role_colours(Role::menu_hotkey).mono;
    }
}

void menu_draw(const Menu& menu) {
    draw_shadow(menu.left, menu.top, menu.width, menu.height);
    draw_box(menu.left, menu.top, menu.width, menu.height, menu.attr_normal, double_frame);
    if (menu.title[0])
        put_text(menu.top, menu.title_left, static_cast<uint8_t>((menu.attr_normal & 0xF0) | 0x0F), menu.title);
    for (int i = 0; i < menu.count; ++i) draw_item(menu, i);
    if (can_highlight(menu, menu.current)) draw_highlight(menu, menu.current);
}

void menu_run(Menu& menu) {
    bool last_pass = false;
    while (!last_pass) {
        // On a label or a disabled item the previous key is handled again, so
        // a move goes on past it in the same direction.
        if (can_highlight(menu, menu.current)) read_key(true);
        // Uppercasing makes lowercase keys match the uppercase hotkeys.
        key_char = static_cast<uint8_t>(std::toupper(key_char));

        // Only letters trigger a search, so labels, whose hotkey is '.', are never found by a key.
        if (key_char >= 'A' && key_char <= 'Z') {
            int found = find_hotkey(menu, key_char);
            if (found >= 0) {
                menu.previous = menu.current;
                menu.current = static_cast<int16_t>(found);
                // Shift with a hotkey selects the item and confirms it as Enter does.
                if (shift_down()) key_scan = scan_enter;
            }
        }
        // A key_scan of 0 is excluded because strchr would match the terminating NUL.
        if (key_scan != 0 && std::strchr(menu.exit_scans, key_scan)) last_pass = true;

        switch (key_scan) {
        case scan_esc:
        case scan_enter:
        case scan_f1: last_pass = true; break;
        // previous takes the old index before current steps.
        case scan_up: menu.previous = menu.current--; break;
        case scan_down: menu.previous = menu.current++; break;
        default: break;
        }
        // The index wraps both ways, so Down on the last item goes to item 0 and Up on item 0 goes
        // to count - 1.
        if (menu.current >= menu.count) menu.current = 0;
        if (menu.current < 0) menu.current = static_cast<int16_t>(menu.count - 1);

        // Only the row left and the row reached are repainted.
        if (can_highlight(menu, menu.previous)) draw_item(menu, menu.previous);
        if (can_highlight(menu, menu.current)) draw_highlight(menu, menu.current);
    }
}
