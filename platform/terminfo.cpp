/*
 * Reads the terminfo entry for the terminal on `fd` into a TerminalDescription. It records the
 * colour count, alternate-screen and alternate-charset strings, whether a cursor-style sequence
 * exists, and the sequences sent by a fixed list of keys, each paired with a KeyCode. If setupterm
 * fails, the defaults come back with `known` false.
 */
#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>

namespace {
std::string string_capability(const char* name) {
    char* value = tigetstr(name);
    // tigetstr gives null for an absent capability and -1 for a name that is not a string one;
    // both become an empty string.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

struct KeyCapability {
    const char* name;
    KeyCode key;
};
constexpr KeyCapability key_capabilities[] = {
    {"kcuu1", {0x48, 0}}, {"kcud1", {0x50, 0}}, {"kcub1", {0x4B, 0}}, {"kcuf1", {0x4D, 0}},
    {"khome", {0x47, 0}}, {"kend", {0x4F, 0}},  {"kpp", {0x49, 0}},   {"knp", {0x51, 0}},
    {"kich1", {0x52, 0}}, {"kdch1", {0x53, 0}}, {"kf1", {0x3B, 0}},   {"kcbt", {0x0F, 0}},
    {"kent", {0x1C, 0x0D}},
};
}  // namespace

TerminalDescription describe_terminal(int fd) {
    TerminalDescription d;
    int error = 0;
    if (setupterm(nullptr, fd, &error) != OK) return d;
    d.known = true;
    d.colours = tigetnum("colors");
    d.enter_alternate = string_capability("smcup");
    d.exit_alternate = string_capability("rmcup");
    d.cursor_style = !string_capability("Ss").empty();
    d.alternate_chars = string_capability("acsc");
    d.enter_acs = string_capability("smacs");
    d.exit_acs = string_capability("rmacs");
    d.enable_acs = string_capability("enacs");
    for (const KeyCapability& k : key_capabilities) {
        std::string seq = string_capability(k.name);
        // Keys the entry lacks are left out rather than stored with empty sequences.
        if (!seq.empty()) d.keys.emplace_back(seq, k.key);
    }
    // Frees the entry that setupterm loaded into cur_term, once every capability has been copied
    // into `d`.
    del_curterm(cur_term);
    return d;
}
