#pragma once
// Turns the browser's key events into the PC key codes the window backend
// reports for the same keys. The browser's `key` already carries the layout,
// Shift, Caps Lock and Num Lock (a keypad 7 is "7" or "Home"), so the mapping
// goes by it alone, with the modifiers for Tab, Ctrl and Alt.

#include <optional>
#include <string_view>

#include "platform/platform.h"

// The modifier bits the page hands over with each key.
namespace web_modifier {
constexpr unsigned shift = 1;
constexpr unsigned ctrl = 2;
constexpr unsigned alt = 4;
constexpr unsigned meta = 8;
}  // namespace web_modifier

// The key code of a keydown event whose `key` is `key` (UTF-8); none for keys
// the program has no use for (modifiers alone, dead keys, Alt or the system
// key with anything, F11, which the browser keeps for its full screen).
std::optional<KeyCode> web_key(std::string_view key, unsigned modifiers);
