#include <cctype>
#include <cstdio>
#include <cstring>

#include "comprehension/comprehension.h"
#include "comprehension/question_file.h"
#include "dialogs/exercise_screen.h"
#include "platform/files/files.h"
#include "requester/cannot_read_box.h"
#include "requester/file_requester.h"
#include "requester/requester_buffers.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "text/loaded_texts.h"
#include "text/text_loading.h"

const char* const comprehension_help_table[] = {
    "~7fComprehension~71 - Choose an article to read and answer questions",
    "based on the material you've read. This will allow you to determine",
    "whether or not the speed at which you read the article is valid",
    "based on how much you've comprehended.",
    "",
    "                          Press ~7fSPACE~71 to continue.",
    nullptr,
};

const char* const load_error_table[] = {
    "          ~f4** LOAD ERROR **",
    "",
    "~71Can't find 'Question and Answer' file",
    "associated with the file you chose.",
    "",
    "       Press ~7fSPACE ~71to continue.",
    nullptr,
};

// The question file is there but every block in it is still a comment, as
// the importer's template leaves it.
const char* const no_questions_table[] = {
    "         ~f4** NO QUESTIONS **",
    "",
    "~71This 'Question and Answer' file holds",
    "no question yet: fill in its blocks.",
    "",
    "       Press ~7fSPACE ~71to continue.",
    nullptr,
};

namespace {
const char article_mask[] = "*.CMP";
const char requester_title[] = " Choose text file to load. ";

// The question file and the article differ from the chosen name in the last
// character only. File names are case-sensitive here, so the new letter
// takes the case of the one it replaces: article.cmp goes with article.cmq.
void replace_last_character(char* name, char upper_case_letter) {
    const size_t length = std::strlen(name);
    if (length == 0) return;
    char& last = name[length - 1];
    const bool lower = std::islower(static_cast<unsigned char>(last));
    last = lower ? static_cast<char>(std::tolower(upper_case_letter)) : upper_case_letter;
}

// Frees what is held and loads the question file, then the article, so that
// the article is the current TextDocument. Leaves key_scan Esc when nothing
// is to run.
void choose_and_load_article() {
    std::snprintf(mask_buf, sizeof mask_buf, "%s", article_mask);
    run_file_requester(0, 0, role_colours(Role::requester).colour, role_colours(Role::requester_bar).colour, path_buf,
                       mask_buf, name_buf, requester_title, false);
    if (key_scan == scan_esc) return;
    scan_text.reset();
    std::snprintf(full_name, sizeof full_name, "%s%s", path_buf, name_buf);
    article_text.reset();
    question_text.reset();
    replace_last_character(full_name, 'Q');
    question_text = load_plain_text(full_name);
    replace_last_character(full_name, 'P');
    if (question_text && !question_starts_at(question_text.get())) {
        question_text.reset();
        ask(0, 0, role_attr(Role::dialog), no_questions_table, " ");
        key_scan = scan_esc;
    } else if (question_text) {
        file_error = 0;
        article_text = load_plain_text(full_name);
        if (article_text) tell_when_text_is_cut();
    } else {
        ask(0, 0, role_attr(Role::dialog), load_error_table, " ");
        key_scan = scan_esc;
    }
}
}  // namespace

void run_comprehension_flow() {
    if (article_text) ask(0, 0, role_attr(Role::dialog), already_loaded_table, "YyNn");
    if (!article_text || key_char == 'Y') choose_and_load_article();
    if (key_scan == scan_esc) return;
    if (article_text) {
        run_comprehension_test(question_text.get(), name_buf);
        redraw_flag = true;
    } else if (file_error) {
        show_cannot_read_box(file_error);
    } else {
        ask(0, 0, role_attr(Role::dialog), out_of_memory_table, " ");
    }
}
