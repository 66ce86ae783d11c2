#include "requester/cannot_read_box.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "dialogs/message_box.h"
#include "screen/colour_roles.h"
#include "screen/screen.h"

namespace {
const char cannot_read_heading[] = "~f4** CANNOT READ FILE **";
const char reason_colour[] = "~71";
const char press_space[] = "Press ~7fSPACE ~71to continue.";

// The out-of-memory box's text width: a short reason leaves the box exactly
// where that one stands.
constexpr int least_width = 44;
// Where that box's last line puts "Press": the same line stands here, moved
// by half of any width a long reason adds.
constexpr int press_indent = 11;

std::string centred(const char* line, int width) {
    int length = markup_visible_length(line);
    return std::string(static_cast<size_t>(std::max(0, (width - length + 1) / 2)), ' ') + line;
}
}  // namespace

void show_cannot_read_box(int error_number) {
    std::string words = std::string(reason_colour) + std::strerror(error_number);
    int width = std::max(least_width, markup_visible_length(words.c_str()));
    std::string heading = centred(cannot_read_heading, width);
    std::string reason = centred(words.c_str(), width);
    std::string press = std::string(static_cast<size_t>(press_indent + (width - least_width) / 2), ' ') + press_space;
    std::string spacer(static_cast<size_t>(width), ' ');  // holds the box at its width
    const char* const table[] = {heading.c_str(), spacer.c_str(), reason.c_str(), "", press.c_str(), nullptr};
    ask(0, 0, role_attr(Role::dialog), table, " ");
}
