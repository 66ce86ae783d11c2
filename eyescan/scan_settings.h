#pragma once
// The eye scanning drill's two settings, which live for the whole run, and
// the rate in words per minute that the step gives.

#include <cstdint>

extern uint16_t scan_step_ms;   // milliseconds the box stays on each column, 1 to 119
extern uint8_t scan_box_width;  // width of the box in columns, 1 to 80

constexpr uint16_t min_scan_step_ms = 1;
constexpr uint16_t max_scan_step_ms = 119;
constexpr uint8_t min_scan_box_width = 1;
constexpr uint8_t max_scan_box_width = 80;

// Start values, given once at start-up; later drills start where the last ended.
void scan_settings_init();

// The box passes one character per step: 12000 / step words per minute.
unsigned scan_rate();

// " Words Per Minute: " and the rate on the lower rule (row 23), followed by
// " ═" so a shorter number leaves no digit of a longer one behind.
void show_scan_rate();
