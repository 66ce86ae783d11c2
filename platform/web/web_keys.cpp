#include "platform/web/web_keys.h"

#include "encoding/cp437.h"
#include "platform/pc_keys.h"
#include "platform/us_keyboard.h"

namespace {
struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// Keys that type no character, named as the browser names them; the codes are
// the window backend's for the same keys.
constexpr NamedKey named_keys[] = {
    {"Escape", pc_key::esc},
    {"Enter", pc_key::enter},
    {"Backspace", pc_key::backspace},
    {"Home", pc_key::home},
    {"ArrowUp", pc_key::up},
    {"PageUp", pc_key::pgup},
    {"ArrowLeft", pc_key::left},
    {"ArrowRight", pc_key::right},
    {"End", pc_key::end},
    {"ArrowDown", pc_key::down},
    {"PageDown", pc_key::pgdn},
    {"Insert", pc_key::ins},
    {"Delete", pc_key::del},
    {"F1", {0x3B, 0}},
    {"F2", {0x3C, 0}},
    {"F3", {0x3D, 0}},
    {"F4", {0x3E, 0}},
    {"F5", {0x3F, 0}},
    {"F6", {0x40, 0}},
    {"F7", {0x41, 0}},
    {"F8", {0x42, 0}},
    {"F9", {0x43, 0}},
    {"F10", {0x44, 0}},
    {"F12", {0x86, 0}},
};

// The one code point `key` holds, or none when it holds more (a key name).
std::optional<char32_t> single_code_point(std::string_view key) {
    if (key.empty()) return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(key[i]); };
    unsigned char lead = byte(0);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || key.size() != length) return std::nullopt;
    if (length == 1) return lead;
    char32_t cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    return cp;
}

std::optional<KeyCode> character_key(char32_t cp, bool ctrl) {
    if (cp >= 'A' && cp <= 'Z' && ctrl) cp += 'a' - 'A';
    if (cp >= 'a' && cp <= 'z' && ctrl)
        return KeyCode{us_scan_code(static_cast<char>(cp)), static_cast<uint8_t>(cp - 'a' + 1)};
    if (ctrl) return std::nullopt;
    if (cp >= 0x20 && cp < 0x7F) return KeyCode{us_scan_code(static_cast<char>(cp)), static_cast<uint8_t>(cp)};
    // A letter of another layout that code page 437 has: the character
    // without a scan code, as the other backends report it.
    int code = unicode_to_cp437(cp);
    if (code >= 0x80) return KeyCode{0, static_cast<uint8_t>(code)};
    return std::nullopt;
}
}  // namespace

std::optional<KeyCode> web_key(std::string_view key, unsigned modifiers) {
    if (modifiers & (web_modifier::alt | web_modifier::meta)) return std::nullopt;
    if (key == "Tab") return (modifiers & web_modifier::shift) ? pc_key::shift_tab : pc_key::tab;
    for (const NamedKey& named : named_keys)
        if (named.name == key) return named.key;
    if (std::optional<char32_t> cp = single_code_point(key))
        return character_key(*cp, (modifiers & web_modifier::ctrl) != 0);
    return std::nullopt;
}
