#include "screen/keys.h"

#include "platform/platform.h"
#include "screen/screen.h"

uint8_t key_scan = 0;
uint8_t key_char = 0;

namespace {
void take_key() {
    KeyCode key = platform().next_key();
    key_scan = key.scan;
    key_char = key.ch;
    if (key_scan == scan_tab && key_char == 0) key_scan = scan_shift_tab;
}

void discard_waiting_keys() {
    while (platform().key_waiting()) platform().next_key();
}
}  // namespace

bool key_waiting() {
    screen_present();
    return platform().key_waiting();
}

void read_key(bool flush) {
    key_scan = 0;
    key_char = 0;
    screen_present();
    if (flush) discard_waiting_keys();
    take_key();
}

void poll_key(bool flush) {
    screen_present();
    if (flush) discard_waiting_keys();
    key_scan = 0;
    key_char = 0;
    if (platform().key_waiting()) take_key();
}

bool shift_down() { return platform().shift_down(); }

int char_in_set(const char* set, int c) {
    c &= 0xFF;
    if (c == 0) return -1;
    for (int i = 0; set[i]; ++i)
        if (static_cast<uint8_t>(set[i]) == c) return i;
    return -1;
}
