#pragma once
// Turns the window system's key events into the PC key codes the terminal
// backend reports for the same keys: US-keyboard scan codes for characters,
// the PC's scan codes for the cursor, editing and function keys. Unlike a
// terminal, the window knows the real state of Shift.

#include <SDL2/SDL_keyboard.h>
#include <optional>

#include "platform/platform.h"

// The key code of a key-down event; none for keys the program has no use for
// (modifiers alone, Alt or the system key with anything).
std::optional<KeyCode> window_key(const SDL_Keysym& key);

// Alt-Enter and F11 switch between a window and the full screen.
bool is_full_screen_toggle(const SDL_Keysym& key);
