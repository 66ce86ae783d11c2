#pragma once
// The shared last-key state and the keyboard reads.

#include <cstdint>
#include <string>

#include "platform/pc_keys.h"

extern uint8_t key_scan;  // scan code of the last key read, 0 when none
extern uint8_t key_char;  // character code of the last key read, 0 when none

// Scan codes of the keys the program uses.
constexpr uint8_t scan_esc = pc_key::esc.scan;
constexpr uint8_t scan_backspace = pc_key::backspace.scan;
constexpr uint8_t scan_tab = pc_key::tab.scan;
constexpr uint8_t scan_shift_tab = shift_tab_scan;
constexpr uint8_t scan_enter = pc_key::enter.scan;
constexpr uint8_t scan_space = pc_key::space.scan;
constexpr uint8_t scan_f1 = pc_key::f1.scan;
constexpr uint8_t scan_home = pc_key::home.scan;
constexpr uint8_t scan_up = pc_key::up.scan;
constexpr uint8_t scan_pgup = pc_key::pgup.scan;
constexpr uint8_t scan_left = pc_key::left.scan;
constexpr uint8_t scan_right = pc_key::right.scan;
constexpr uint8_t scan_end = pc_key::end.scan;
constexpr uint8_t scan_down = pc_key::down.scan;
constexpr uint8_t scan_pgdn = pc_key::pgdn.scan;
constexpr uint8_t scan_ins = pc_key::ins.scan;
constexpr uint8_t scan_del = pc_key::del.scan;
constexpr uint8_t scan_paste = pc_key::paste.scan;

bool key_waiting();
// The reads show the grid first. A flush discards the keys typed before the
// read; a paste is dropped whole.
void read_key(bool flush);  // waits for a key
void poll_key(bool flush);  // never waits
// As read_key, but a paste comes back as scan_paste with its text in
// pasted_text(): for fields that take typed text.
void read_key_or_paste(bool flush);
std::string pasted_text();
bool shift_down();

// The position of c in the NUL-terminated `set`, or -1. A c of 0 is never
// found; only the low 8 bits of c are compared.
int char_in_set(const char* set, int c);
