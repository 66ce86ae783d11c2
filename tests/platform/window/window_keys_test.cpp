#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/window/window_keys.h"

namespace {
struct KeyCase {
    SDL_Keycode sym;
    uint16_t mod;
    int scan;  // -1: no key at all
    int ch;
};

SDL_Keysym keysym(SDL_Keycode sym, uint16_t mod) {
    SDL_Keysym key{};
    key.scancode = SDL_GetScancodeFromKey(sym);
    key.sym = sym;
    key.mod = mod;
    return key;
}

TEST(WindowKeys, KeyEventsBecomeTheTerminalBackendsCodes) {
    const KeyCase cases[] = {
        // letters, with the real Shift state and Caps Lock
        {SDLK_a, KMOD_NONE, 0x1E, 'a'},
        {SDLK_a, KMOD_LSHIFT, 0x1E, 'A'},
        {SDLK_c, KMOD_RSHIFT, 0x2E, 'C'},
        {SDLK_q, KMOD_CAPS, 0x10, 'Q'},
        {SDLK_q, KMOD_CAPS | KMOD_LSHIFT, 0x10, 'q'},
        {SDLK_c, KMOD_LCTRL, 0x2E, 0x03},
        // digits and punctuation, shifted on the US keyboard
        {SDLK_1, KMOD_NONE, 0x02, '1'},
        {SDLK_1, KMOD_LSHIFT, 0x02, '!'},
        {SDLK_EQUALS, KMOD_NONE, 0x0D, '='},
        {SDLK_EQUALS, KMOD_LSHIFT, 0x0D, '+'},
        {SDLK_LEFTBRACKET, KMOD_LSHIFT, 0x1A, '{'},
        {SDLK_SLASH, KMOD_LSHIFT, 0x35, '?'},
        {SDLK_SPACE, KMOD_NONE, 0x39, ' '},
        // keys that type no character
        {SDLK_ESCAPE, KMOD_NONE, 0x01, 0x1B},
        {SDLK_RETURN, KMOD_NONE, 0x1C, 0x0D},
        {SDLK_BACKSPACE, KMOD_NONE, 0x0E, 0x08},
        {SDLK_TAB, KMOD_NONE, 0x0F, 0x09},
        {SDLK_TAB, KMOD_LSHIFT, 0x0F, 0x00},
        {SDLK_UP, KMOD_NONE, 0x48, 0},
        {SDLK_DOWN, KMOD_LSHIFT, 0x50, 0},
        {SDLK_PAGEDOWN, KMOD_NONE, 0x51, 0},
        {SDLK_HOME, KMOD_NONE, 0x47, 0},
        {SDLK_DELETE, KMOD_NONE, 0x53, 0},
        // function keys
        {SDLK_F1, KMOD_NONE, 0x3B, 0},
        {SDLK_F10, KMOD_NONE, 0x44, 0},
        {SDLK_F12, KMOD_NONE, 0x86, 0},
        // the keypad: cursor keys without Num Lock, digits with it
        {SDLK_KP_8, KMOD_NONE, 0x48, 0},
        {SDLK_KP_3, KMOD_NONE, 0x51, 0},
        {SDLK_KP_PERIOD, KMOD_NONE, 0x53, 0},
        {SDLK_KP_8, KMOD_NUM, 0x09, '8'},
        {SDLK_KP_PERIOD, KMOD_NUM, 0x34, '.'},
        {SDLK_KP_PLUS, KMOD_NONE, 0x0D, '+'},
        {SDLK_KP_MINUS, KMOD_NUM, 0x0C, '-'},
        {SDLK_KP_ENTER, KMOD_NONE, 0x1C, 0x0D},
        {SDLK_KP_5, KMOD_NONE, -1, 0},
        // a letter of another layout that code page 437 has
        {0xE9, KMOD_NONE, 0x00, 0x82},
        // dropped: Alt, the system key, modifiers alone, Ctrl with a digit
        {SDLK_x, KMOD_LALT, -1, 0},
        {SDLK_x, KMOD_LGUI, -1, 0},
        {SDLK_LSHIFT, KMOD_LSHIFT, -1, 0},
        {SDLK_1, KMOD_LCTRL, -1, 0},
        {SDLK_F11, KMOD_NONE, -1, 0},
    };
    for (const KeyCase& c : cases) {
        std::optional<KeyCode> key = window_key(keysym(c.sym, c.mod));
        SCOPED_TRACE(testing::Message() << "sym 0x" << std::hex << c.sym << " mod 0x" << c.mod);
        if (c.scan < 0) {
            EXPECT_FALSE(key.has_value());
            continue;
        }
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->scan, c.scan);
        EXPECT_EQ(key->ch, c.ch);
    }
}

// Characters come from the text the layout makes; the key event of a key
// that types one is left out, so each character arrives once.
TEST(WindowKeys, KeysThatTypeACharacterLeaveItToTextInput) {
    const struct {
        SDL_Keycode sym;
        uint16_t mod;
        bool text;
    } cases[] = {
        {SDLK_7, KMOD_LSHIFT, true},        {SDLK_a, KMOD_NONE, true},         {SDLK_SPACE, KMOD_NONE, true},
        {SDLK_KP_8, KMOD_NUM, true},        {SDLK_KP_DIVIDE, KMOD_NONE, true}, {0xE9, KMOD_NONE, true},
        {SDLK_KP_8, KMOD_NONE, false},      {SDLK_a, KMOD_LCTRL, false},       {SDLK_RETURN, KMOD_NONE, false},
        {SDLK_BACKSPACE, KMOD_NONE, false}, {SDLK_TAB, KMOD_NONE, false},      {SDLK_ESCAPE, KMOD_NONE, false},
        {SDLK_UP, KMOD_NONE, false},        {SDLK_x, KMOD_LALT, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_types_text(keysym(c.sym, c.mod)), c.text) << "sym 0x" << std::hex << c.sym << " mod 0x" << c.mod;
}

TEST(WindowKeys, TextInputBecomesCodePage437Keys) {
    const struct {
        const char* utf8;
        std::vector<std::pair<int, int>> keys;  // scan, character
    } cases[] = {
        {"/", {{0x35, '/'}}},  // Shift+7 on a German keyboard
        {"(", {{0x0A, '('}}},
        {"=", {{0x0D, '='}}},
        {"\xC3\xA9", {{0x00, 0x82}}},                        // a dead key's accent with e
        {"\xC3\x9F\xC3\xBC", {{0x00, 0xE1}, {0x00, 0x81}}},  // two characters in one event
        {"\x7F", {}},                                        // control characters type nothing
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (KeyCode key : text_input_keys(c.utf8)) got.emplace_back(key.scan, key.ch);
        EXPECT_EQ(got, c.keys) << c.utf8;
    }
}

TEST(WindowKeys, CtrlCIsTheInterrupt) {
    EXPECT_TRUE(is_interrupt_key(keysym(SDLK_c, KMOD_LCTRL)));
    EXPECT_TRUE(is_interrupt_key(keysym(SDLK_c, KMOD_RCTRL | KMOD_CAPS)));
    EXPECT_FALSE(is_interrupt_key(keysym(SDLK_c, KMOD_NONE)));
    EXPECT_FALSE(is_interrupt_key(keysym(SDLK_c, KMOD_LCTRL | KMOD_LALT)));
    EXPECT_FALSE(is_interrupt_key(keysym(SDLK_x, KMOD_LCTRL)));
}

TEST(WindowKeys, AltEnterAndF11SwitchTheFullScreen) {
    EXPECT_TRUE(is_full_screen_toggle(keysym(SDLK_F11, KMOD_NONE)));
    EXPECT_TRUE(is_full_screen_toggle(keysym(SDLK_RETURN, KMOD_LALT)));
    EXPECT_TRUE(is_full_screen_toggle(keysym(SDLK_KP_ENTER, KMOD_RALT)));
    EXPECT_FALSE(is_full_screen_toggle(keysym(SDLK_RETURN, KMOD_NONE)));
    EXPECT_FALSE(is_full_screen_toggle(keysym(SDLK_F1, KMOD_LALT)));
}
}  // namespace
