#include "text/loaded_texts.h"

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

void reset_loaded_texts() {
    question_text.reset();
    article_text.reset();
    scan_text.reset();
}
