#include "platform/us_keyboard.h"

// Scan codes of the PC keyboard, US layout, by the unshifted and shifted
// character each key types.
uint8_t us_scan_code(char c) {
    static const char* const rows[] = {
        "1234567890-=",  // scan 0x02..0x0D
        "qwertyuiop[]",  // 0x10..0x1B
        "asdfghjkl;'`",  // 0x1E..0x29
        "\\zxcvbnm,./",  // 0x2B..0x35
    };
    static const char* const shifted_rows[] = {
        "!@#$%^&*()_+",
        "QWERTYUIOP{}",
        "ASDFGHJKL:\"~",
        "|ZXCVBNM<>?",
    };
    static const uint8_t first_scan[] = {0x02, 0x10, 0x1E, 0x2B};
    if (c == ' ') return 0x39;
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == c || shifted_rows[r][i] == c) return static_cast<uint8_t>(first_scan[r] + i);
    }
    return 0;
}
