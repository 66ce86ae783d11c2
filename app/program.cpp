/*
 * Runs one session of the trainer on the installed platform. run_program resets the shared state,
 * and start_up then prepares the screen, title image, random seed, word list, scan settings and
 * main menu before the menu loop runs. exit_steps clears the screen and frees the loaded texts on
 * every way out, including a QuitRequest thrown from inside the loop.
 */
#include "app/program.h"

#include <strings.h>

#include "app/main_menu.h"
#include "app/shell.h"
#include "eyescan/scan_journal.h"
#include "eyescan/scan_settings.h"
#include "platform/files/data_files.h"
#include "platform/random.h"
#include "recognition/word_list.h"
#include "screen/colour_roles.h"
#include "screen/cursor.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/title_image.h"

// Used for both M and NT; a word must match as a whole, so "MNT" sets neither switch.
bool switch_given(const std::vector<std::string>& words, const char* word) {
    for (const std::string& w : words)
        if (strcasecmp(w.c_str(), word) == 0) return true;
    return false;
}

namespace {
void show_title_image() {
    static SavedRect image;
    // A missing or unreadable title file skips both the image and its key wait.
    if (!read_title_image(find_data_file("LORIVANE.SCN"), image)) return;
    restore_rect(1, 1, image);
    read_key(true);
}

// False when the program cannot go on: the word list is missing.
bool start_up(const std::vector<std::string>& words) {
    mono_switch = switch_given(words, "M");
    retrace_port_init();
    screen_init();
    hide_cursor();
    if (!switch_given(words, "NT")) show_title_image();
    fill_background();
    random_seed(static_cast<uint32_t>(platform().wall_clock_seconds()));
    load_word_list();
    // Without the word list, start-up stops before the menu is built, and run_program returns exit
    // status 1 with the missing-list message.
    if (!word_list.list_text) return false;
    scan_settings_init();
    resume_scan_settings();
    main_menu = main_menu_start();
    menu_init(main_menu);
    redraw_flag = true;
    running_flag = true;
    return true;
}

void exit_steps() {
    fill_rect(1, 1, 80, 25, role_attr(Role::exit_screen), ' ');
    show_cursor(1);
    question_text.reset();
    article_text.reset();
    scan_text.reset();
    word_list.list_text.reset();
    screen_present();
}
}  // namespace

ProgramResult run_program(const std::vector<std::string>& words) {
    ProgramResult result;
    reset_shell_state();
    reset_word_list();
    try {
        if (start_up(words))
            main_menu_loop();
        else
            result = {1, word_list_missing_message()};
    } catch (const QuitRequest&) {
        // Ctrl-C or a signal: end as after "Y" to the quit question.
    }
    exit_steps();
    return result;
}
