/*
 * Holds the drill's step and box width for the whole run; init restores 30 ms and 15 columns. The
 * rate is 12000 / step, so 30 ms gives 400 words per minute.
 */
#include "eyescan/scan_settings.h"

#include <cstdio>

#include "screen/colour_roles.h"
#include "screen/screen.h"

uint16_t scan_step_ms = 30;
uint8_t scan_box_width = 15;

void scan_settings_init() {
    scan_step_ms = 30;
    scan_box_width = 15;
}

unsigned scan_rate() { return 12000u / scan_step_ms; }

void show_scan_rate() {
    char number[8];
    int length = std::snprintf(number, sizeof number, "%u", scan_rate());
    put_text(23, 2, role_attr(Role::scan_rule), " Words Per Minute: ");
    put_text(23, 21, role_attr(Role::scan_rule), number);
    put_text(23, 21 + length, role_attr(Role::scan_rule), " \xCD");
}
