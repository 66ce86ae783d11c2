#pragma once
// The shared last-key state and the keyboard reads.

#include <cstdint>

extern uint8_t key_scan;  // scan code of the last key read, 0 when none
extern uint8_t key_char;  // character code of the last key read, 0 when none

// Scan codes of the keys the program uses.
constexpr uint8_t scan_esc = 0x01;
constexpr uint8_t scan_backspace = 0x0E;
constexpr uint8_t scan_tab = 0x0F;
constexpr uint8_t scan_shift_tab = 0x68;
constexpr uint8_t scan_enter = 0x1C;
constexpr uint8_t scan_space = 0x39;
constexpr uint8_t scan_f1 = 0x3B;
constexpr uint8_t scan_home = 0x47;
constexpr uint8_t scan_up = 0x48;
constexpr uint8_t scan_pgup = 0x49;
constexpr uint8_t scan_left = 0x4B;
constexpr uint8_t scan_right = 0x4D;
constexpr uint8_t scan_end = 0x4F;
constexpr uint8_t scan_down = 0x50;
constexpr uint8_t scan_pgdn = 0x51;
constexpr uint8_t scan_ins = 0x52;
constexpr uint8_t scan_del = 0x53;

bool key_waiting();
void read_key(bool flush);  // waits for a key
void poll_key(bool flush);  // never waits
bool shift_down();

// The position of c in the NUL-terminated `set`, or -1. A c of 0 is never
// found; only the low 8 bits of c are compared.
int char_in_set(const char* set, int c);
