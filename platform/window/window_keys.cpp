/*
 * Turns SDL key events into PC key codes (scan code, character) as the other backends report them.
 * window_key tries, in order, Alt or the system key, Tab, the named keys, the keypad, letters,
 * printable ASCII and last a code-page glyph; the first match wins. text_input_keys turns
 * text-input events into codes, with scan codes only for ASCII.
 */
#include "platform/window/window_keys.h"

#include <cstring>

#include "encoding/utf8_cp437.h"
#include "platform/us_keyboard.h"

namespace {
struct NamedKey {
    SDL_Keycode sym;
    KeyCode key;
};

// Keys that type no character, and the keypad's cursor keys (Num Lock off).
constexpr NamedKey named_keys[] = {
    {SDLK_ESCAPE, {0x01, 0x1B}},    {SDLK_RETURN, {0x1C, 0x0D}}, {SDLK_KP_ENTER, {0x1C, 0x0D}},
    {SDLK_BACKSPACE, {0x0E, 0x08}}, {SDLK_HOME, {0x47, 0}},      {SDLK_UP, {0x48, 0}},
    {SDLK_PAGEUP, {0x49, 0}},       {SDLK_LEFT, {0x4B, 0}},      {SDLK_RIGHT, {0x4D, 0}},
    {SDLK_END, {0x4F, 0}},          {SDLK_DOWN, {0x50, 0}},      {SDLK_PAGEDOWN, {0x51, 0}},
    {SDLK_INSERT, {0x52, 0}},       {SDLK_DELETE, {0x53, 0}},    {SDLK_F1, {0x3B, 0}},
    {SDLK_F2, {0x3C, 0}},           {SDLK_F3, {0x3D, 0}},        {SDLK_F4, {0x3E, 0}},
    {SDLK_F5, {0x3F, 0}},           {SDLK_F6, {0x40, 0}},        {SDLK_F7, {0x41, 0}},
    {SDLK_F8, {0x42, 0}},           {SDLK_F9, {0x43, 0}},        {SDLK_F10, {0x44, 0}},
    {SDLK_F12, {0x86, 0}},
};

// Consulted only with Num Lock off; the codes repeat those of the named cursor keys, so either key
// reads the same.
constexpr NamedKey keypad_cursor_keys[] = {
    {SDLK_KP_7, {0x47, 0}}, {SDLK_KP_8, {0x48, 0}},      {SDLK_KP_9, {0x49, 0}}, {SDLK_KP_4, {0x4B, 0}},
    {SDLK_KP_6, {0x4D, 0}}, {SDLK_KP_1, {0x4F, 0}},      {SDLK_KP_2, {0x50, 0}}, {SDLK_KP_3, {0x51, 0}},
    {SDLK_KP_0, {0x52, 0}}, {SDLK_KP_PERIOD, {0x53, 0}},
};

// What the keypad types whatever Num Lock says, and its digits with Num Lock.
struct KeypadChar {
    SDL_Keycode sym;
    char ch;
};
// Checked before Num Lock, so these four type their character in either state.
constexpr KeypadChar keypad_operators[] = {
    {SDLK_KP_DIVIDE, '/'},
    {SDLK_KP_MULTIPLY, '*'},
    {SDLK_KP_MINUS, '-'},
    {SDLK_KP_PLUS, '+'},
};
constexpr KeypadChar keypad_digits[] = {
    {SDLK_KP_0, '0'}, {SDLK_KP_1, '1'}, {SDLK_KP_2, '2'}, {SDLK_KP_3, '3'}, {SDLK_KP_4, '4'},      {SDLK_KP_5, '5'},
    {SDLK_KP_6, '6'}, {SDLK_KP_7, '7'}, {SDLK_KP_8, '8'}, {SDLK_KP_9, '9'}, {SDLK_KP_PERIOD, '.'},
};

// The US keyboard's shifted characters, under the unshifted ones.
constexpr char unshifted[] = "1234567890-=[];'`\\,./";
// Same length and order as unshifted: a character's index in one gives its shifted form in the
// other, e.g. '1' at index 0 gives '!'.
constexpr char shifted[] = "!@#$%^&*()_+{}:\"~|<>?";

template <typename Table>
const auto* find_sym(const Table& table, SDL_Keycode sym) {
    for (const auto& entry : table)
        if (entry.sym == sym) return &entry;
    return static_cast<decltype(&table[0])>(nullptr);
}

KeyCode char_key(char c) { return {us_scan_code(c), static_cast<uint8_t>(c)}; }

std::optional<KeyCode> keypad_key(SDL_Keycode sym, bool num_lock) {
    if (const auto* op = find_sym(keypad_operators, sym)) return char_key(op->ch);
    if (num_lock) {
        if (const auto* digit = find_sym(keypad_digits, sym)) return char_key(digit->ch);
    } else if (const auto* named = find_sym(keypad_cursor_keys, sym)) {
        return named->key;
    }
    return std::nullopt;
}

std::optional<KeyCode> letter_key(char letter, uint16_t mod) {
    uint8_t scan = us_scan_code(letter);
    // Ctrl gives the control character whatever Shift says: 'c' becomes 3.
    if (mod & KMOD_CTRL) return KeyCode{scan, static_cast<uint8_t>(letter - 'a' + 1)};
    // Shift and Caps Lock cancel: either alone gives upper case, both give lower case.
    bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
    return KeyCode{scan, static_cast<uint8_t>(upper ? letter - 'a' + 'A' : letter)};
}

std::optional<KeyCode> symbol_key(char c, uint16_t mod) {
    if (mod & KMOD_CTRL) return std::nullopt;
    if (mod & KMOD_SHIFT) {
        const char* at = std::strchr(unshifted, c);
        // For example ';' is at index 14 and gives ':'; a symbol not in the table keeps its
        // unshifted form.
        if (at && *at) return char_key(shifted[at - unshifted]);
    }
    return char_key(c);
}
}  // namespace

std::optional<KeyCode> window_key(const SDL_Keysym& key) {
    uint16_t mod = key.mod;
    if (mod & (KMOD_ALT | KMOD_GUI)) return std::nullopt;
    SDL_Keycode sym = key.sym;
    if (sym == SDLK_TAB) return (mod & KMOD_SHIFT) ? KeyCode{0x0F, 0x00} : KeyCode{0x0F, 0x09};
    if (const NamedKey* named = find_sym(named_keys, sym)) return named->key;
    // The keypad keys lie in this range; Enter was taken above, and a key keypad_key does not map,
    // such as 5 with Num Lock off, gives nothing.
    if (sym >= SDLK_KP_DIVIDE && sym <= SDLK_KP_PERIOD) return keypad_key(sym, (mod & KMOD_NUM) != 0);
    if (sym >= 'a' && sym <= 'z') return letter_key(static_cast<char>(sym), mod);
    if (sym >= 0x20 && sym < 0x7F) return symbol_key(static_cast<char>(sym), mod);
    // A letter of another layout, mapped as the terminal backend and texts
    // map it: a glyph the code page has comes without a scan code.
    int ch = sym < 0x110000 ? cp437_key_for(static_cast<char32_t>(sym)) : -1;
    // Codes beyond Unicode and characters cp437_key_for answers negatively give no key, and so
    // does Ctrl, which has no control code for them.
    if (ch < 0 || (mod & KMOD_CTRL)) return std::nullopt;
    if (ch < 0x7F) return char_key(static_cast<char>(ch));  // a letter whose accent the code page lacks
    return KeyCode{0, static_cast<uint8_t>(ch)};
}

// Alt counts only with Enter; F11 toggles whatever the modifiers.
bool is_full_screen_toggle(const SDL_Keysym& key) {
    return key.sym == SDLK_F11 || ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT));
}

// The key's character must be printable, so Escape, Enter, Backspace, Delete and the cursor keys
// do not count.
bool key_types_text(const SDL_Keysym& key) {
    if (key.mod & KMOD_CTRL) return false;
    std::optional<KeyCode> code = window_key(key);
    return code && code->ch >= 0x20 && code->ch != 0x7F;
}

// Each byte of the converted text is one key: ASCII with its US scan code, a code-page byte above
// 0x7F with scan 0.
std::vector<KeyCode> text_input_keys(const char* utf8) {
    std::vector<KeyCode> keys;
    for (char c : typed_utf8_to_cp437(utf8)) {
        auto ch = static_cast<uint8_t>(c);
        keys.push_back(ch < 0x80 ? char_key(c) : KeyCode{0, ch});
    }
    return keys;
}

// Ctrl+C only when neither Alt nor the system key is held; Shift does not matter.
bool is_interrupt_key(const SDL_Keysym& key) {
    return key.sym == SDLK_c && (key.mod & KMOD_CTRL) && !(key.mod & (KMOD_ALT | KMOD_GUI));
}
