#include "dialogs/journal_notice.h"

#include <string>

#include "dialogs/message_box.h"
#include "platform/journal/journal.h"
#include "screen/colour_roles.h"

namespace {
// A message box holds lines of up to 76 characters.
constexpr size_t notice_width = 76;
}  // namespace

void show_journal_notice() {
    std::string notice = journal_take_notice(journal);
    if (notice.empty()) return;
    if (notice.size() > notice_width) notice.resize(notice_width);
    // Markup starts at "~": the notice is shown as written.
    for (char& c : notice)
        if (c == '~') c = '-';
    const std::string line = "~71" + notice;
    const char* const table[] = {line.c_str(), "", "~71Press ~7fSPACE ~71to continue.", nullptr};
    ask(0, 0, role_attr(Role::dialog), table, " ");
}
