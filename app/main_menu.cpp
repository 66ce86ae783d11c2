/*
 * Builds the main menu record, paints its screen and runs the loop that turns each chosen item
 * into an exercise, a help or about page, the progress screens or the quit question.
 * main_menu_loop repaints only while redraw_flag is set and lets menu_run take a key. It then
 * turns Esc and F1 into Enter on the exit or help item, and shows an exercise's help page before
 * running it. Any key other than Enter that is left after this sends the loop round again. The
 * loop ends once running_flag is false, which a Y to the quit question sets here.
 */
#include "app/main_menu.h"

#include <cstdio>

#include "app/shell.h"
#include "comprehension/comprehension.h"
#include "dialogs/journal_notice.h"
#include "eyescan/eye_scanning_flow.h"
#include "platform/journal/journal.h"
#include "progress/progress_screen.h"
#include "recognition/recognition_drill.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/screen.h"

// The record menu_run works on; start_up fills it from main_menu_start and then passes it to
// menu_init.
Menu main_menu;

const char menu_status_line[] =
    "~1f\x18\x19 ~17- Moves highlight up and down  ~1fEnter ~17- Selects  ~1fEsc ~17- Exit program  ~1fF1 ~17- Help";

// Each message table ends with nullptr, which marks where ask stops reading lines.
const char* const quit_table[] = {
    "~71Are you sure you want to quit?",
    "",
    "       <~7fY~71>es or <~7fN~71>o?",
    nullptr,
};

const char* const main_help_table[] = {
    "~71     The main menu consists of the following three key sections:",
    "",
    "~7fComprehension~71 - Choose an article to read and answer questions",
    "based on the material you've read. This will allow you to determine",
    "whether or not the speed at which you read the article is valid",
    "based on how much you've comprehended.",
    "",
    "~7fPhrase recognition~71 - A word out of a group of similar words will",
    "be quickly displayed, then you will be prompted to choose the word",
    "you saw from a list of similar words. After a percentage are chosen",
    "correctly, phrases of up to five words and then letter patterns will be",
    "presented in the same manner. This test will tell you how quickly you can",
    "perceive words, phrases and letter patterns.",
    "",
    "~7fEye scanning~71 - You may load a plain text file or a Ondavia",
    "text file and view it through a moving window. This test can be used to",
    "train you to move your eyes while reading text instead of moving your",
    "head. Simply face your computer screen and follow the moving window",
    "with your eyes.",
    "",
    "                          Press ~7fSPACE~71 to continue.",
    nullptr,
};

const char* const about_table[] = {
    "~7fLorivane        by Tressamuriel",
    "~71A trainer for faster reading: timed articles,",
    "flashed phrases and a moving scanning window.",
    "Free to use and share; it keeps no files and",
    "remembers nothing from one run to the next.",
    "",
    "    Press ~7fSPACE~71 to continue.",
    nullptr,
};

// With the journal on, the promise above no longer holds: say what is kept.
const char* const about_journal_table[] = {
    "~7fLorivane        by Tressamuriel",
    "~71A trainer for faster reading: timed articles,",
    "flashed phrases and a moving scanning window.",
    "Free to use and share; it keeps your results",
    "in its journal, as asked, and nothing else.",
    "",
    "    Press ~7fSPACE~71 to continue.",
    nullptr,
};

namespace {
// Padded to the same width as the other items, so it can replace the label line without changing
// the box size.
const char progress_item[] = " Track your progress ";
}  // namespace

Menu main_menu_start() {
    // The position of each entry fixes its item number in main_menu.h: index 4 is the plain text
    // scan, 5 the ODV scan, 9 the exit. Entries 2, 3 and 6 begin with ".".
    static const char* const texts[] = {
        " Comprehension Test  ", " Recognizing Phrases ", ".", ". Eye scanning drill ",
        "  Plain Text File    ", "  ODV Text File      ", ".", " Help                ",
        " About Lorivane      ", " Exit this program   ",
    };
    Menu menu{};
    std::snprintf(menu.title, sizeof menu.title, "%s", " Main Menu ");
    // Ten entries, matching texts; every item is enabled here, the label lines included.
    for (int i = 0; i < 10; ++i) {
        std::snprintf(menu.items[i].text, sizeof menu.items[i].text, "%s", texts[i]);
        menu.enabled[i] = 1;
    }
    // Only the text changes; the item stays enabled whether the journal is on or off.
    if (journal_on(journal))
        std::snprintf(menu.items[item_progress].text, sizeof menu.items[0].text, "%s", progress_item);
    menu.attr_normal = role_colours(Role::menu).colour;
    menu.attr_disabled = role_colours(Role::menu_disabled).colour;
    menu.attr_highlight = role_colours(Role::menu_highlight).colour;
    menu.attr_hotkey = role_colours(Role::menu_hotkey).colour;
    return menu;
}

void paint_menu_screen() {
    wait_retrace();
    draw_backdrop();
    menu_draw(main_menu);
    put_markup(1, 25, menu_status_line);
}

namespace {
// Esc asks the quit question and F1 opens the main help page, with the
// highlight moved to the item that will run.
void redirect_escape_and_help() {
    // Any other key is left as menu_run returned it.
    if (key_scan != scan_esc && key_scan != scan_f1) return;
    main_menu.current = key_scan == scan_esc ? item_exit : item_help;
    // Turning the key into Enter lets main_menu_loop treat it as a normal choice of the item just
    // highlighted; the redraw shows the moved highlight before the page or the question opens.
    key_scan = scan_enter;
    wait_retrace();
    menu_draw(main_menu);
}

// The exercises of this build: each has a help page shown before it starts
// (Space goes on, Esc goes back to the menu) and a flow that runs it.
struct Exercise {
    int item;
    int help_column;
    MessageTable help;
    void (*run)();
};

// exercise_for stops at the first entry whose run is null, so this end entry must stay last.
const Exercise exercises[] = {
    {item_comprehension, 0, comprehension_help_table, run_comprehension_flow},
    {item_recognition, 1, recognition_help_table, run_recognition_flow},
    {item_plain_scan, 1, plain_scan_help_table, run_plain_scan_flow},
    {item_odv_scan, 1, odv_scan_help_table, run_odv_scan_flow},
    {-1, 0, nullptr, nullptr},  // end of the table
};

// Returns null for help, progress, about, exit and the label lines, so run_item sends these to its
// switch.
const Exercise* exercise_for(int item) {
    for (const Exercise* e = exercises; e->run; ++e)
        if (e->item == item) return e;
    return nullptr;
}

// Shows the exercise's help page; Esc there cancels the choice without a
// repaint, Space confirms it.
void confirm_exercise(const Exercise& exercise) {
    ask(exercise.help_column, 0, role_attr(Role::dialog), exercise.help, " ");
    // A key_scan of 0 makes main_menu_loop continue without running the item and without setting
    // redraw_flag, so the menu stays as it is drawn; every other key that closes the page becomes
    // Enter.
    key_scan = key_scan == scan_esc ? 0 : scan_enter;
}

void run_item(int item) {
    // This is reached for an exercise only after confirm_exercise has left Enter in key_scan.
    if (const Exercise* exercise = exercise_for(item)) {
        exercise->run();
        return;
    }
    switch (item) {
    case item_help: ask(2, 0, role_attr(Role::dialog), main_help_table, " "); break;
    case item_progress: run_progress_screens(); break;
    case item_about:
        ask(0, 0, role_attr(Role::dialog), journal_on(journal) ? about_journal_table : about_table, " ");
        break;
    case item_exit:
        wait_retrace();
        ask(0, 0, role_attr(Role::dialog), quit_table, "YyNn");
        // Only 'Y' is tested; any other answer leaves running_flag set, and the menu loop goes on.
        if (key_char == 'Y') running_flag = false;
        break;
    default: break;  // labels are never chosen
    }
}
}  // namespace

void main_menu_loop() {
    while (running_flag) {
        if (redraw_flag) {
            paint_menu_screen();
            redraw_flag = false;
            // Why the journal is off, once, over the first menu screen.
            show_journal_notice();
        }
        menu_run(main_menu);
        redirect_escape_and_help();
        const Exercise* exercise = exercise_for(main_menu.current);
        // Only exercises go through their help page first; the other items run as soon as Enter is
        // pressed.
        if (key_scan == scan_enter && exercise) confirm_exercise(*exercise);
        if (key_scan != scan_enter) continue;
        run_item(main_menu.current);
    }
}
