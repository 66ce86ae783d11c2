/*
 * Waits one millisecond at a time, polling the keyboard after each. Esc ends the wait at once and
 * stays in key_scan for the caller. Every other key goes to act_on_key, which changes the shared
 * scan_step_ms or scan_box_width in place, so the drill's next step uses the new values. A new
 * width shows only when the box is next drawn.
 */
#include "eyescan/scan_wait.h"

#include "eyescan/scan_settings.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {
bool is_pause_key(uint8_t c) { return c == 'S' || c == 's'; }

// Every key but S is ignored while paused, Esc included.
void pause_until_s() {
    // Blocks on each key, so the wait's clock stops while paused.
    do read_key(true);
    while (!is_pause_key(key_char));
}

// One key read during the wait; `left` is what is still to wait.
void act_on_key(unsigned& left, bool cutting) {
    switch (key_char) {
    case '+':
    case '=':
        if (scan_step_ms > min_scan_step_ms) {
            --scan_step_ms;
            show_scan_rate();
            // Example: with 40 ms left and the step going from 30 to 29, left becomes 29; a slower
            // step never lengthens the wait already running.
            if (cutting && scan_step_ms < left) left = scan_step_ms;
        }
        break;
    case '-':
    case '_':
        if (scan_step_ms < max_scan_step_ms) {
            ++scan_step_ms;
            show_scan_rate();
        }
        break;
    case 'S':
    case 's': pause_until_s(); break;
    case '[':
    case '{':
        if (scan_box_width > min_scan_box_width) --scan_box_width;
        break;
    case ']':
    case '}':
        if (scan_box_width < max_scan_box_width) ++scan_box_width;
        break;
    default: break;
    }
}
}  // namespace

void scan_wait(unsigned ms, bool cutting) {
    for (unsigned left = ms; left > 0;) {
        wait_ms(1);
        --left;
        poll_key(false);
        if (key_scan == scan_esc) return;
        act_on_key(left, cutting);
    }
}
