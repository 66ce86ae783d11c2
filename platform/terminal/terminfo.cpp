/*
 * Reads the terminfo entry for the terminal on the given descriptor into a TerminalDescription.
 * setupterm loads the entry named by TERM; if that fails, the description is returned with known
 * false and all its defaults.
 */
#include "platform/terminal/terminfo.h"

// Before the curses headers: they define capability names such as `tab` as macros.
#include "platform/pc_keys.h"

#include <curses.h>
#include <term.h>

namespace {
std::string string_capability(const char* name) {
    char* value = tigetstr(name);
    // tigetstr gives null for an absent capability and (char*)-1 for a name that is not a string
    // capability; both become an empty string.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

struct KeyCapability {
    const char* name;
    KeyCode key;
};
constexpr KeyCapability key_capabilities[] = {
    {"kcuu1", pc_key::up},   {"kcud1", pc_key::down}, {"kcub1", pc_key::left}, {"kcuf1", pc_key::right},
    {"khome", pc_key::home}, {"kend", pc_key::end},   {"kpp", pc_key::pgup},   {"knp", pc_key::pgdn},
    {"kich1", pc_key::ins},  {"kdch1", pc_key::del},  {"kf1", pc_key::f1},     {"kcbt", pc_key::shift_tab},
    {"kent", pc_key::enter},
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
    d.background_erase = tigetflag("bce") > 0;
    d.alternate_chars = string_capability("acsc");
    d.enter_acs = string_capability("smacs");
    d.exit_acs = string_capability("rmacs");
    d.enable_acs = string_capability("enacs");
    for (const KeyCapability& k : key_capabilities) {
        std::string seq = string_capability(k.name);
        if (!seq.empty()) d.keys.emplace_back(seq, k.key);
    }
    // The loaded entry is freed once every string has been copied into the description.
    del_curterm(cur_term);
    return d;
}
