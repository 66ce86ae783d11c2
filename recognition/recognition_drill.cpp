/*
 * Runs the recognition drill. run_recognition_test draws the screen, then loops: it asks for a
 * level and runs series at it until Esc at the level question. Each question draws a group, draws
 * the flash field, waits for Space, flashes the target for the current step's time, and lets the
 * user pick it among five. After ten answered questions evaluate_series shows the count, adapts
 * the pace and records the series for the journal. Drill carries the shared state: pace, counts,
 * question, slot buffer, flash attribute and the saved flash row.
 */
#include "recognition/recognition_drill.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "dialogs/answer_tone.h"
#include "dialogs/exercise_screen.h"
#include "recognition/drill_journal.h"
#include "recognition/flash.h"
#include "recognition/question_draw.h"
#include "recognition/series_evaluation.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/screen.h"

// Each text table here ends with nullptr; ask_level_question relies on that when it drops the
// terminator of level_table.
const char* const recognition_help_table[] = {
    "~7fPhrase recognition~71 - A word out of a group of similar words will",
    "be quickly displayed, then you will be prompted to choose the word",
    "you saw from a list of similar words. After a percentage are chosen",
    "correctly, phrases of up to five words and then letter patterns will be",
    "presented in the same manner. This test will tell you how quickly you can",
    "perceive words, phrases and letter patterns.",
    "",
    "                          Press ~7fSPACE~71 to continue.",
    nullptr,
};

namespace {
const char* const header_table[] = {
    "~7f          Recognition Test          ",
    nullptr,
};

const char* const level_table[] = {
    "~71On which level would you like to start?",
    "",
    "      Press ~7f1~71, ~7f2~71, ~7f3~71, ~7f4~71, ~7f5~71, or ~7f6~71.",
    "",
    "~71   Level 1 contains 1-word phrases.",
    "   Level 2 contains 2-word phrases.",
    "   Level 3 contains 3-word phrases.",
    "   Level 4 contains 4-word phrases.",
    "   Level 5 contains 5-word phrases.",
    "   Level 6 contains letter patterns.",
    nullptr,
};

const char* const space_prompt_table[] = {
    "~71A word will appear centered on the above line.",
    "          Press ~7fSPACE ~71to view a word.",
    nullptr,
};

const char which_word_text[] = "Which word did you see?";

const char evaluation_title[] = "~71               Recognition Evaluation              ";
const char evaluation_prompt[] = "~71                Press ~7fC ~71to continue.";

const char unusable_level_format[] = "~71The word list has no usable words for level %d.";
const char unusable_level_prompt[] = "           Press ~7fSPACE ~71to continue.";

// Zeroed once in run_recognition_test. ask_level sets pace and run and clears the counts at each
// level choice. draw_flash_field fills flash_row before flash_phrase reads it.
struct Drill {
    DrillPace pace;
    int done;     // questions answered in this series
    int correct;  // of these, the ones answered right
    Question question;
    uint16_t slots[question_slots];
    uint8_t flash_attr;
    SavedRect flash_row;
    RecognitionRun run;  // for the journal
};

const char resumed_level_format[] = "~71   Press ~7fEnter~71 for level %d, where you stopped.";

// With a level to resume (the journal on), the question offers it: Enter
// chooses it. Returns the level (from 0), or -1 on Esc.
int ask_level_question() {
    const int resumed = resumed_level();
    if (resumed < 0) {
        ask(0, 10, role_attr(Role::dialog), level_table, "123456");
        // The keys given to ask are 1 to 6, so '3' gives level index 2.
        return key_scan == scan_esc ? -1 : key_char - '1';
    }
    // The 12 spare characters cover any int that stands in for %d.
    char offer[sizeof resumed_level_format + 12];
    std::snprintf(offer, sizeof offer, resumed_level_format, resumed + 1);
    // level_table is copied without its nullptr so that the blank line, the offer and a new
    // terminator can follow it.
    std::vector<const char*> table(level_table, level_table + std::size(level_table) - 1);
    table.insert(table.end(), {"", offer, nullptr});
    // "\r" joins the accepted keys so that Enter can choose the resumed level.
    ask(0, 10, role_attr(Role::dialog), table.data(), "123456\r");
    if (key_scan == scan_esc) return -1;
    // resumed already counts from 0, so it is returned as it is; a digit key still overrides the
    // offer.
    return key_char == '\r' ? resumed : key_char - '1';
}

// False on Esc, which ends the drill.
bool ask_level(Drill& drill) {
    const int level = ask_level_question();
    if (level < 0) return false;
    // Each level choice starts a new journal run with zero counts, so a series never spans two
    // choices.
    drill.pace = {level, resumed_flash_step(level)};
    drill.run = start_recognition_run(drill.pace);
    drill.done = drill.correct = 0;
    return true;
}

void draw_question_window(int level) {
    wait_retrace();
    draw_box(21, 8, 40, 13, role_attr(Role::drill_window), double_frame);
    put_text(8, 23, role_attr(Role::drill_window), "Level: ");
    char number[12];
    std::snprintf(number, sizeof number, "%d", level + 1);
    put_text(8, 30, role_attr(Role::drill_window), number);
    draw_shadow(21, 8, 40, 13);
}

// The choice the user settles on with Enter, or -1 on Esc.
int choose_phrase(const Question& question) {
    int selection = 0;
    for (;;) {
        // All five lines are redrawn after each key so that only the current selection has the
        // selected colour.
        for (int k = 0; k < question_choices; ++k)
            put_text(13 + k, 23, role_attr(k == selection ? Role::drill_selected : Role::drill_choice),
                     question.choices[k]);
        read_key(true);
        switch (key_scan) {
        // Adding question_choices keeps the operand non-negative: up from choice 0 gives (0 + 5 -
        // 1) % 5 = 4, the last choice.
        case scan_up: selection = (selection + question_choices - 1) % question_choices; break;
        case scan_down: selection = (selection + 1) % question_choices; break;
        case scan_enter: return selection;
        case scan_esc: return -1;
        default: break;
        }
    }
}

// False when the user left the question with Esc; nothing is counted then.
bool run_question(Drill& drill) {
    // The order matters. draw_flash_field must save the row before flash_phrase uses it. Esc at
    // the Space prompt leaves before the flash, and nothing is counted then.
    draw_question_window(drill.pace.level);
    draw_question(word_list, drill.pace.level, drill.slots, drill.question);
    draw_flash_field(drill.flash_attr, drill.flash_row);
    ask(0, 20, role_attr(Role::dialog), space_prompt_table, " ");
    if (key_scan == scan_esc) return false;
    // pace.step stays within 0 to last_flash_step, so the index never reaches the table's closing
    // 0.
    flash_phrase(drill.question.choices[drill.question.target], flash_times_ms[drill.pace.step], drill.flash_row);
    put_text_centred(10, 1, 80, role_attr(Role::drill_prompt), which_word_text);
    int answer = choose_phrase(drill.question);
    if (answer < 0) return false;
    bool right = answer == drill.question.target;
    // A right answer adds 1 through the bool.
    drill.correct += right;
    ++drill.done;
    sound_answer_tone(right);
    return true;
}

// Shows the count and the adaptation; false on Esc.
bool evaluate_series(Drill& drill) {
    char count_line[count_line_size];
    format_count_line(drill.correct, count_line);
    // The pace before adapting is kept so that the journal gets both the old pace and the new one.
    const DrillPace before = drill.pace;
    // scaled_random(2) gives 0 or 1, which decides whether the flash time or the level is tried
    // first.
    SeriesMessage message = adapt_after_series(drill.correct, scaled_random(2), drill.pace);
    const char* const table[] = {
        evaluation_title,  "",      count_line, series_message_texts[static_cast<int>(message)], "",
        evaluation_prompt, nullptr,
    };
    ask(0, 0, role_attr(Role::dialog), table, "Cc");
    const bool going_on = key_scan != scan_esc;
    // The series is recorded whether the user goes on with C or leaves with Esc.
    record_series(drill.run, before, drill.pace, drill.correct, message);
    // Clearing the counts here starts the next series from zero.
    drill.done = drill.correct = 0;
    return going_on;
}

void report_unusable_level(int level) {
    char line[sizeof unusable_level_format + 12];
    std::snprintf(line, sizeof line, unusable_level_format, level + 1);
    const char* const table[] = {line, "", unusable_level_prompt, nullptr};
    ask(0, 0, role_attr(Role::dialog), table, " ");
}

// Questions in series of ten until Esc, or until the level turns out to have
// nothing to offer.
void run_series(Drill& drill) {
    for (;;) {
        // The check runs before every question because an evaluation can move the pace to a level
        // that has no usable group.
        if (usable_group_count(word_list.levels[drill.pace.level]) == 0) {
            report_unusable_level(drill.pace.level);
            return;
        }
        if (!run_question(drill)) return;
        // Evaluation happens only when the tenth answer is in. Esc there ends the series, and
        // run_recognition_test then asks for a level again.
        if (drill.done == series_length && !evaluate_series(drill)) return;
    }
}
}  // namespace

void run_recognition_test() {
    draw_exercise_screen(header_table);
    Drill drill{};
    // The flash attribute is looked up once here, since it stays the same for the whole drill.
    drill.flash_attr = role_attr(Role::flash_field);
    while (ask_level(drill)) run_series(drill);
}

void run_recognition_flow() {
    run_recognition_test();
    redraw_flag = true;
}
