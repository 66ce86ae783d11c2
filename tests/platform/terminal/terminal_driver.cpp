// A small program on the terminal backend for the end-to-end tests and the
// benchmarks: it puts chosen cells on the grid, echoes the keys it reads, or
// flashes and polls the way the drills do.
//
//   terminal_driver cells      every code-page-437 character and sample attributes; echoes keys
//                              and, on row 21, the time the grid was unseen
//   terminal_driver cells-cursor  as cells, with an underline cursor at column 30, row 12
//   terminal_driver flush      echoes keys read with a flush
//   terminal_driver flash MS   per key: retrace wait, text, MS ms wait, erase
//   terminal_driver poll       waits 1 ms and polls the keyboard, until Esc
//   terminal_driver cursor     an underline cursor; b makes it a block; Esc ends
//   terminal_driver tone       r sounds the right answer's tone, w the wrong one's; Esc ends

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/terminal_platform.h"
#include "screen/cursor.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {
// Attributes shown on row 10, two cells each from column 1, three columns apart.
constexpr uint8_t sample_attributes[] = {0x07, 0x1F, 0x4E, 0x67, 0x70, 0x3B, 0x0C, 0x5D, 0x2A, 0xF4, 0x08};

void show_cells() {
    for (int i = 0; i < 256; ++i) put_cell(1 + i % 32, 1 + i / 32, 0x07, static_cast<uint8_t>(i));
    int column = 1;
    for (uint8_t attr : sample_attributes) {
        put_cell(column, 10, attr, 'X');
        put_cell(column + 1, 10, attr, 'X');
        column += 3;
    }
}

void echo_keys(bool flush = false) {
    for (int count = 1;; ++count) {
        read_key(flush);
        char line[64];
        std::snprintf(line, sizeof line, "keys=%d scan=%02X char=%02X shift=%d", count, key_scan, key_char,
                      shift_down() ? 1 : 0);
        fill_rect(1, 20, 80, 1, 0x07, ' ');
        put_text(20, 1, 0x07, line);
        std::snprintf(line, sizeof line, "unseen_ms=%llu",
                      static_cast<unsigned long long>(platform().unseen_us() / 1000));
        fill_rect(1, 21, 80, 1, 0x07, ' ');
        put_text(21, 1, 0x07, line);
    }
}

void flash(unsigned ms) {
    put_text(1, 1, 0x07, "flash ready");
    for (;;) {
        read_key(true);
        if (key_scan == scan_esc) return;
        wait_retrace();
        put_text(14, 30, 0x1F, "FLASHED");
        wait_ms(ms);
        fill_rect(22, 14, 38, 1, 0x3F, ' ');
    }
}

void cursor_shapes() {
    put_text(1, 1, 0x07, "cursor");
    move_cursor(10, 5);
    show_cursor(1);
    do {
        read_key(false);
        if (key_char == 'b') show_cursor(0);
    } while (key_scan != scan_esc);
}

void answer_tones() {
    put_text(1, 1, 0x07, "tones");
    for (int count = 1;; ++count) {
        read_key(false);
        if (key_scan == scan_esc) return;
        tone_on(key_char == 'r' ? 600 : 100);
        wait_ms(100);
        tone_off();
        char line[32];
        std::snprintf(line, sizeof line, "tones=%d", count);
        put_text(20, 1, 0x07, line);
    }
}

void poll_every_ms() {
    put_text(1, 1, 0x07, "polling");
    do {
        wait_ms(1);
        poll_key(false);
    } while (key_scan != scan_esc);
}
}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "cells";
    std::string error;
    std::unique_ptr<Platform> terminal = open_terminal_platform(error);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    install_platform(terminal.get());
    screen_init();
    hide_cursor();
    fill_rect(1, 1, 80, 25, 0x07, ' ');
    try {
        if (mode == "flash")
            flash(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 20);
        else if (mode == "poll")
            poll_every_ms();
        else if (mode == "cursor")
            cursor_shapes();
        else if (mode == "tone")
            answer_tones();
        else if (mode == "flush") {
            show_cells();
            echo_keys(true);
        } else if (mode == "cells-cursor") {
            show_cells();
            show_cursor(1);
            move_cursor(30, 12);
            echo_keys();
        } else {
            show_cells();
            echo_keys();
        }
    } catch (const QuitRequest&) {}
    fill_rect(1, 1, 80, 25, 0x07, ' ');
    screen_present();
    install_platform(nullptr);
    terminal.reset();
    if (int sig = ending_signal()) return 128 + sig;
    return 0;
}
