#include "text/loaded_texts.h"

#include "screen/colour_roles.h"
#include "text/line_index.h"

TextBlock question_text;
TextBlock article_text;
TextBlock scan_text;

const char* const already_loaded_table[] = {
    "    ~71A file has already been loaded.",
    "Would you like to load a different file?",
    "",
    "             <~7fY~71>es or <~7fN~71>o?",
    nullptr,
};

const char* const out_of_memory_table[] = {
    "             ~f4** OUT OF MEMORY **",       "",      "~71File selected is too large to fit in memory.", "",
    "           Press ~7fSPACE ~71to continue.", nullptr,
};

// The number in the box is the line index's room.
static_assert(max_indexed_lines == 6000);
const char* const long_text_table[] = {
    "                  ~f4** LONG TEXT **", "",
    "~71Only the first 6000 lines of this text can be shown.", "",
    "              Press ~7fSPACE ~71to continue.", nullptr,
};

// The index stops at its room; text left after the last line it holds is
// the part that cannot be shown.
void tell_when_text_is_cut() {
    const TextDocument& d = text_document;
    const bool cut = d.indexed_lines == max_indexed_lines && d.text && d.text[d.indexed_bytes] != '\0';
    if (cut) ask(0, 0, role_attr(Role::dialog), long_text_table, " ");
}

void reset_loaded_texts() {
    question_text.reset();
    article_text.reset();
    scan_text.reset();
}
