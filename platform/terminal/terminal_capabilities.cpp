#include "platform/terminal/terminal_capabilities.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

const char startup_queries[] =
    "\x1b[>q"                    // XTVERSION
    "\x1b[>c"                    // secondary device attributes
    "\x1bP+q636f6c6f7273\x1b\\"  // XTGETTCAP "colors", the name in hex
    "\x1b[?2026$p"               // DECRQM: synchronized output
    "\x1b[c";                    // primary device attributes
const char startup_queries_plain[] = "\x1b[>c\x1b[?2026$p\x1b[c";

namespace {
struct NamedFamily {
    const char* name;  // in lower case
    TerminalFamily family;
};

// Words in an XTVERSION answer.
constexpr NamedFamily version_names[] = {
    {"xterm", TerminalFamily::xterm},     {"tmux", TerminalFamily::tmux},  {"kitty", TerminalFamily::kitty},
    {"vte", TerminalFamily::vte},         {"foot", TerminalFamily::foot},  {"alacritty", TerminalFamily::alacritty},
    {"wezterm", TerminalFamily::wezterm}, {"rxvt", TerminalFamily::urxvt},
};

// TERM values only these terminals set.
constexpr NamedFamily term_prefixes[] = {
    {"xterm-kitty", TerminalFamily::kitty},   {"rxvt-unicode", TerminalFamily::urxvt}, {"foot", TerminalFamily::foot},
    {"alacritty", TerminalFamily::alacritty}, {"wezterm", TerminalFamily::wezterm},    {"tmux", TerminalFamily::tmux},
};

// Device numbers of the secondary device attributes that name one terminal
// (1, "a VT220", is claimed by many and names none).
struct DeviceFamily {
    int type;
    TerminalFamily family;
};
constexpr DeviceFamily device_types[] = {
    {41, TerminalFamily::xterm},
    {65, TerminalFamily::vte},
    {84, TerminalFamily::tmux},
    {85, TerminalFamily::urxvt},
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string from_hex(const std::string& hex) {
    std::string text;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    return text;
}

// A device control string's text, from after "ESC P" to before its
// terminator. XTGETTCAP success: "1+r<name>=<value>", both in hex.
void take_device_string(const std::string& body, TerminalReplies& replies) {
    if (body.rfind(">|", 0) == 0) {
        replies.version = body.substr(2);
    } else if (body.rfind("1+r", 0) == 0) {
        size_t equals = body.find('=');
        if (equals != std::string::npos && from_hex(body.substr(3, equals - 3)) == "colors")
            replies.colours = std::atoi(from_hex(body.substr(equals + 1)).c_str());
    }
}

// A control sequence "ESC [ ... final"; false when it is no answer to the
// start-up queries (it is then a key).
bool take_control_sequence(const std::string& seq, TerminalReplies& replies) {
    if (seq.size() < 4) return false;
    char final_byte = seq.back();
    if (seq[2] == '?' && final_byte == 'c') {
        replies.round_over = true;
        return true;
    }
    if (seq[2] == '>' && final_byte == 'c') {
        if (replies.device_type < 0) replies.device_type = std::atoi(seq.c_str() + 3);
        return true;
    }
    if (seq.rfind("\x1b[?2026;", 0) == 0 && seq.size() == 11 && seq.substr(9) == "$y") {
        if (seq[8] == '1' || seq[8] == '2') replies.synchronized_output = true;
        return true;
    }
    return false;
}
}  // namespace

std::string take_replies(std::string& input, TerminalReplies& replies) {
    std::string keys;
    size_t i = 0;
    while (i < input.size()) {
        size_t escape = input.find('\x1b', i);
        if (escape == std::string::npos) {
            keys.append(input, i, std::string::npos);
            i = input.size();
            break;
        }
        keys.append(input, i, escape - i);
        i = escape;
        if (i + 1 >= input.size()) break;  // a lone ESC: wait for more
        if (input[i + 1] == 'P') {
            // Ended by ST (ESC \) or, from some terminals, by BEL.
            size_t end = input.find_first_of("\x1b\a", i + 2);
            if (end == std::string::npos || (input[end] == '\x1b' && end + 1 >= input.size())) break;
            take_device_string(input.substr(i + 2, end - i - 2), replies);
            i = end + (input[end] == '\x1b' ? 2 : 1);
            continue;
        }
        if (input[i + 1] == '[') {
            size_t j = i + 2;
            while (j < input.size() && input[j] >= 0x20 && input[j] <= 0x3F) ++j;
            if (j >= input.size()) break;
            std::string seq = input.substr(i, j - i + 1);
            if (!take_control_sequence(seq, replies)) keys += seq;
            i = j + 1;
            continue;
        }
        keys += input[i++];
    }
    input.erase(0, i);
    return keys;
}

TerminalFamily terminal_family(const TerminalReplies& replies, const std::string& term) {
    std::string version = lower(replies.version);
    for (const NamedFamily& n : version_names)
        if (version.find(n.name) != std::string::npos) return n.family;
    for (const DeviceFamily& d : device_types)
        if (replies.device_type == d.type) return d.family;
    for (const NamedFamily& n : term_prefixes)
        if (term.rfind(n.name, 0) == 0) return n.family;
    return TerminalFamily::unknown;
}

ColourDepth choose_colour_depth(const ColourEvidence& e) {
    if (e.no_color) return ColourDepth::none;
    if (e.colorterm == "truecolor" || e.colorterm == "24bit") return ColourDepth::direct;
    switch (e.family) {
    case TerminalFamily::kitty:
    case TerminalFamily::vte:
    case TerminalFamily::foot:
    case TerminalFamily::alacritty:
    case TerminalFamily::wezterm: return ColourDepth::direct;
    // xterm's direct colour depends on how it was built, and tmux passes it
    // on only when the terminal outside has it; both always have 256.
    case TerminalFamily::xterm:
    case TerminalFamily::tmux:
    case TerminalFamily::urxvt: return ColourDepth::full256;
    case TerminalFamily::unknown: break;
    }
    int colours = std::max(e.terminfo_colours, e.reported_colours);
    if (colours >= (1 << 24)) return ColourDepth::direct;
    if (colours >= 256 || !e.colorterm.empty()) return ColourDepth::full256;
    // The Linux console's eight colours are the PC's own.
    if (e.linux_console) return ColourDepth::vga_eight;
    if (colours >= 16) return ColourDepth::sixteen;
    if (colours >= 8 || !e.terminfo_known) return ColourDepth::eight;
    return ColourDepth::none;
}

bool takes_cursor_style(bool terminfo_has_style, TerminalFamily family) {
    return terminfo_has_style || family != TerminalFamily::unknown;
}
