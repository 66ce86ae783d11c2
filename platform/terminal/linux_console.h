#pragma once
// What only the Linux console can do: report the Shift keys' real state,
// sound its speaker at a frequency and tell which glyphs its font has.

#include <set>

// True when fd is a Linux virtual console.
bool is_linux_console(int fd);

// True while a Shift key is held (the keys, not Caps Lock).
bool console_shift_held(int fd);

// The console speaker on at hz, or off with 0. False when the console refuses.
bool console_speaker(int fd, unsigned hz);

// The code points the console's font has a glyph for (its Unicode map).
// False when the console does not say.
bool console_font_code_points(int fd, std::set<char32_t>& code_points);
