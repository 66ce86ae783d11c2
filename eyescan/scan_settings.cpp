#include "eyescan/scan_settings.h"

#include <cstdio>

#include "screen/screen.h"

uint16_t scan_step_ms = 30;
uint8_t scan_box_width = 15;

void scan_settings_init() {
    scan_step_ms = 30;
    scan_box_width = 15;
}

unsigned scan_rate() { return 12000u / scan_step_ms; }

void show_scan_rate() {
    constexpr uint8_t rule_attr = 0x1F;
    char number[8];
    int length = std::snprintf(number, sizeof number, "%u", scan_rate());
    put_text(23, 2, rule_attr, " Words Per Minute: ");
    put_text(23, 21, rule_attr, number);
    put_text(23, 21 + length, rule_attr, " \xCD");
}
