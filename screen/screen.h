#pragma once
// The 80 x 25 grid of character cells and the writers that fill it. Every
// subsystem draws only through these functions; the platform shows the grid
// when the program next blocks (a key read or poll, a wait, the retrace wait).

#include <cstdint>

#include "platform/platform.h"
#include "screen/markup.h"

// Screen state, shared by all parts of the program.
extern CellGrid screen_cells;
extern bool colour_display;  // colour attribute sets, shadows and retrace waits in use
extern bool mono_switch;     // "M": monochrome, and put_markup ignores colour codes
extern uint8_t markup_attr;  // attribute put_markup writes with; never reset between calls
extern int screen_columns;   // cells per row, from the display

void retrace_port_init();
void screen_init();

// Cell writers. Positions are 1-based; nothing is ever written outside the
// 80 x 25 grid, whatever the arguments.
void put_cell(int column, int row, uint8_t attr, uint8_t ch);
void put_text(int row, int column, uint8_t attr, const char* text);  // row first
void put_text_centred(int row, int left, int right, uint8_t attr, const char* text);
void put_text_n(int column, int row, uint8_t attr, const char* text, int max);
void fill_rect(int column, int row, int width, int height, uint8_t attr, uint8_t ch);
void fill_attr(int column, int row, int width, int height, uint8_t attr);

// Shows what has been written so far. Every blocking call does this first.
void screen_present();

// Waits for the end of a display frame (16 ms on a monochrome setup).
void wait_retrace();

// Waits a number of milliseconds on the platform clock.
void wait_ms(unsigned ms);

// Speaker.
void tone_on(unsigned hz);
void tone_off();
