// The browser's key names and characters against the PC key codes the window
// backend reports for the same keys.
#include <gtest/gtest.h>

#include "platform/pc_keys.h"
#include "platform/web/web_keys.h"

namespace {
using namespace web_modifier;

struct KeyCase {
    const char* key;
    unsigned modifiers;
    uint8_t scan;
    uint8_t ch;
};

TEST(WebKeys, MapsToTheWindowBackendsCodes) {
    const KeyCase cases[] = {
        {"Escape", 0, 0x01, 0x1B}, {"Enter", 0, 0x1C, 0x0D},
        {"ArrowUp", 0, 0x48, 0},   {"PageDown", shift, 0x51, 0},
        {"F1", 0, 0x3B, 0},        {"F12", 0, 0x86, 0},
        {"Tab", 0, 0x0F, 0x09},    {"Tab", shift, 0x0F, 0x00},
        {" ", 0, 0x39, 0x20},      {"a", 0, 0x1E, 'a'},
        {"A", shift, 0x1E, 'A'},   {"A", 0, 0x1E, 'A'},  // Caps Lock
        {"c", ctrl, 0x2E, 0x03},   {"C", ctrl | shift, 0x2E, 0x03},
        {"!", shift, 0x02, '!'},   {"7", 0, 0x08, '7'},
        {"+", 0, 0x0D, '+'},       {"Home", 0, 0x47, 0},          // keypad, Num Lock off
        {"\xC3\xA9", 0, 0, 0x82},  {"\xC3\x84", shift, 0, 0x8E},  // é and Ä from another layout
    };
    for (const KeyCase& c : cases) {
        std::optional<KeyCode> code = web_key(c.key, c.modifiers);
        ASSERT_TRUE(code.has_value()) << c.key;
        EXPECT_EQ(code->scan, c.scan) << c.key;
        EXPECT_EQ(code->ch, c.ch) << c.key;
    }
}

TEST(WebKeys, LeavesToTheBrowserWhatTheProgramDoesNotTake) {
    const std::pair<const char*, unsigned> cases[] = {
        {"Shift", shift}, {"CapsLock", 0}, {"Dead", 0}, {"Unidentified", 0}, {"F11", 0},
        {"a", alt},       {"a", meta},     {"1", ctrl}, {"\xE2\x82\xAC", 0},  // the euro sign: no glyph
        {"", 0},          {"\xC3", 0},     {"ab", 0},
    };
    for (auto [key, modifiers] : cases) EXPECT_FALSE(web_key(key, modifiers).has_value()) << key;
}
}  // namespace
