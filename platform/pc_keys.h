#pragma once
// The keys of the PC keyboard the program uses, as the keyboard service
// reports them: scan code and character. The one table of them; the key
// decoder, terminfo's key capabilities and the screen layer's scan constants
// all read it.

#include "platform/platform.h"

namespace pc_key {
constexpr KeyCode esc{0x01, 0x1B};
constexpr KeyCode backspace{0x0E, 0x08};
constexpr KeyCode tab{0x0F, 0x09};
constexpr KeyCode shift_tab{0x0F, 0x00};  // the keyboard service's form: Tab's scan, no character
constexpr KeyCode enter{0x1C, 0x0D};
constexpr KeyCode space{0x39, 0x20};
constexpr KeyCode f1{0x3B, 0};
constexpr KeyCode home{0x47, 0};
constexpr KeyCode up{0x48, 0};
constexpr KeyCode pgup{0x49, 0};
constexpr KeyCode left{0x4B, 0};
constexpr KeyCode right{0x4D, 0};
constexpr KeyCode end{0x4F, 0};
constexpr KeyCode down{0x50, 0};
constexpr KeyCode pgdn{0x51, 0};
constexpr KeyCode ins{0x52, 0};
constexpr KeyCode del{0x53, 0};

// Not a key of the PC: text the user pasted, handed over whole. Its scan code
// is one no PC key has; Platform::pasted_text() holds the text.
constexpr KeyCode paste{0xF0, 0};
}  // namespace pc_key

// The screen layer tells Shift-Tab from Tab by this scan code.
constexpr uint8_t shift_tab_scan = 0x68;
