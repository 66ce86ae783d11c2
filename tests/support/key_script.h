#pragma once
// Keys for a test written as text: characters are typed as they stand (an
// upper-case letter with Shift), named keys stand in braces: "{End}x{Enter}".

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/scripted/scripted_platform.h"
#include "screen/keys.h"

struct NamedKey {
    const char* name;
    KeyCode key;
};

inline constexpr NamedKey named_keys[] = {
    {"Esc", {scan_esc, 0x1B}},
    {"BS", {scan_backspace, 0x08}},
    {"Tab", {scan_tab, 0x09}},
    {"S-Tab", {scan_tab, 0x00}},
    {"Enter", {scan_enter, 0x0D}},
    {"F1", {scan_f1, 0}},
    {"Home", {scan_home, 0}},
    {"Up", {scan_up, 0}},
    {"Left", {scan_left, 0}},
    {"Right", {scan_right, 0}},
    {"End", {scan_end, 0}},
    {"Down", {scan_down, 0}},
    {"Ins", {scan_ins, 0}},
    {"Del", {scan_del, 0}},
    {"PgUp", {scan_pgup, 0}},
    {"PgDn", {scan_pgdn, 0}},
    // Keypad digits with Num Lock on: a cursor key's scan code and a digit.
    {"KP4", {scan_left, '4'}},
    {"KP8", {scan_up, '8'}},
    {"KP2", {scan_down, '2'}},
    {"Ctrl-A", {0x1E, 0x01}},
    {"Ctrl-B", {0x30, 0x02}},
    {"Ctrl-E", {0x12, 0x05}},
    {"Ctrl-K", {0x25, 0x0B}},
    {"Ctrl-U", {0x16, 0x15}},
    {"Ctrl-W", {0x11, 0x17}},
    {"e-acute", {0x12, 0x82}},
};

inline void press_keys(ScriptedPlatform& backend, std::string_view script) {
    for (size_t i = 0; i < script.size();) {
        if (script[i] != '{') {
            backend.type(script.substr(i, 1));
            ++i;
            continue;
        }
        size_t close = script.find('}', i);
        std::string_view name = script.substr(i + 1, close - i - 1);
        bool found = false;
        for (const NamedKey& k : named_keys) {
            if (name == k.name) {
                backend.press(k.key.scan, k.key.ch);
                found = true;
            }
        }
        if (!found) ADD_FAILURE() << "no key named " << name;
        i = close + 1;
    }
}
