/*
 * Keeps the last key read in key_scan and key_char and fills them from the platform's key queue.
 * Every read and poll first shows the grid through screen_present. A blocking read takes exactly
 * one key, while a poll takes at most one without waiting, and either can first empty the queue of
 * keys typed earlier. Paste events are skipped unless the caller asked for them.
 */
#include "screen/keys.h"

#include "platform/platform.h"
#include "screen/screen.h"

uint8_t key_scan = 0;
uint8_t key_char = 0;

namespace {
bool is_paste(KeyCode key) { return key.scan == pc_key::paste.scan && key.ch == pc_key::paste.ch; }

void store(KeyCode key) {
    key_scan = key.scan;
    key_char = key.ch;
    // A Tab scan code with no character is stored as Shift-Tab, so callers test a single scan code
    // for it.
    if (key_scan == scan_tab && key_char == 0) key_scan = scan_shift_tab;
}

void take_key(bool pastes_wanted) {
    KeyCode key = platform().next_key();
    while (is_paste(key) && !pastes_wanted) key = platform().next_key();  // dropped as one unit
    store(key);
}

void discard_waiting_keys() {
    while (platform().key_waiting()) platform().next_key();
}

// Keys typed before the read are discarded before the screen changes, never
// after: a key pressed once the new state shows must always count.
void read_any_key(bool flush, bool pastes_wanted) {
    key_scan = 0;
    key_char = 0;
    if (flush) discard_waiting_keys();
    screen_present();
    take_key(pastes_wanted);
}
}  // namespace

bool key_waiting() {
    screen_present();
    return platform().key_waiting();
}

void read_key(bool flush) { read_any_key(flush, false); }

void read_key_or_paste(bool flush) { read_any_key(flush, true); }

std::string pasted_text() { return platform().pasted_text(); }

void poll_key(bool flush) {
    if (flush) discard_waiting_keys();
    screen_present();
    key_scan = 0;
    key_char = 0;
    while (platform().key_waiting()) {
        KeyCode key = platform().next_key();
        // A paste does not end the poll; the first other key does, and any keys after it stay
        // queued for the next read.
        if (!is_paste(key)) return store(key);
    }
}

bool shift_down() { return platform().shift_down(); }

int char_in_set(const char* set, int c) {
    c &= 0xFF;
    if (c == 0) return -1;
    for (int i = 0; set[i]; ++i)
        if (static_cast<uint8_t>(set[i]) == c) return i;
    return -1;
}
