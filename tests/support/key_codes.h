#pragma once
// The keys tests press, as the keyboard service reports them: scan code and
// character. Letters carry their US-keyboard scan codes.

#include "platform/platform.h"
#include "screen/keys.h"

inline constexpr KeyCode esc_key{scan_esc, 0x1B}, enter_key{scan_enter, 0x0D}, space_key{scan_space, ' '},
    tab_key{scan_tab, 0x09}, f1_key{scan_f1, 0}, up_key{scan_up, 0}, down_key{scan_down, 0}, left_key{scan_left, 0},
    right_key{scan_right, 0};

// A letter key, with the character as given (upper case as with Shift).
constexpr KeyCode letter_key(char c) {
    constexpr const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    constexpr uint8_t first_scan[] = {0x10, 0x1E, 0x2C};
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == lower) return {static_cast<uint8_t>(first_scan[r] + i), static_cast<uint8_t>(c)};
    return {0, static_cast<uint8_t>(c)};
}
