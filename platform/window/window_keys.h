#pragma once
// Turns the window system's key events into the PC key codes the terminal
// backend reports for the same keys: US-keyboard scan codes for characters,
// the PC's scan codes for the cursor, editing and function keys. Unlike a
// terminal, the window knows the real state of Shift.

#include <SDL2/SDL_keyboard.h>
#include <optional>
#include <vector>

#include "platform/platform.h"

// The key code of a key-down event; none for keys the program has no use for
// (modifiers alone, Alt or the system key with anything).
std::optional<KeyCode> window_key(const SDL_Keysym& key);

// Whether the key's character comes from the window system's text input
// instead: every key that types a printable character without Ctrl. The text
// is what the user's layout, dead keys and compose make of the keys; the key
// event only knows the key's place on a US keyboard.
bool key_types_text(const SDL_Keysym& key);

// The keys a text-input event stands for, one per character, mapped to code
// page 437 as texts are; ASCII characters carry their US-keyboard scan code.
std::vector<KeyCode> text_input_keys(const char* utf8);

// Ctrl-C, which ends the program as it does in a terminal.
bool is_interrupt_key(const SDL_Keysym& key);

// Alt-Enter and F11 switch between a window and the full screen.
bool is_full_screen_toggle(const SDL_Keysym& key);
