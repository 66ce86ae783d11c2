/*
 * Runs one comprehension test on the current text document. It draws the test screen, shows the
 * instructions and times the reading done in the text reader. Next it shows the time and words per
 * minute, then runs the quiz and journals an evaluated result. The speed comes from the bytes the
 * reader indexed, so it can only be worked out after run_text_reader returns.
 */
#include "comprehension/comprehension.h"
#include "comprehension/comprehension_journal.h"
#include "comprehension/quiz.h"
#include "comprehension/reading_time.h"
#include "dialogs/exercise_screen.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "text/text_document.h"
#include "text/text_view.h"

namespace {
const char* const test_title_table[] = {
    "~7f          Comprehension Test          ",
    nullptr,
};

const char* const reading_instructions_table[] = {
    "~71    While reading article, use ~7f\x18\x19~71 / ~7fPGUP~71 / ~7fPGDN ~71to move through text.",
    "",
    "~71Press ~7fSPACE ~71to start the timer and display the first page of the article.",
    "",
    "          Press ~7fESC ~71when you're finished reading the article.",
    nullptr,
};

const char reading_help_line[] =
    "~1f    \x18\x19~17 / ~1fPgUp~17 / ~1fPgDn ~17- Move through text              ~1fEsc ~17- Finished reading    ";

void draw_test_screen() {
    draw_exercise_screen(test_title_table);
    fill_rect(1, 9, 80, 13, role_attr(Role::reading_page), ' ');
    // These two rows frame the 13-row page from row 9 that set_full_width_window opens for the
    // article.
    fill_rect(1, 8, 80, 1, role_attr(Role::reading_page), 0xCD);
    fill_rect(1, 22, 80, 1, role_attr(Role::reading_page), 0xCD);
}

// The clock runs from just before the first page is drawn until Esc, and
// stops while the user cannot see the screen.
ReadingTime timed_reading() {
    const uint32_t start_ticks = visible_tick_count();
    run_text_reader(text_document);
    const uint32_t end_ticks = visible_tick_count();
    // At 18.2 ticks a second, 1092 ticks give 1092 x 10 / 182 = 60 seconds, shown as 1 min 0 s.
    return reading_time(start_ticks, end_ticks);
}

void show_reading_time(ReadingTime time, int64_t speed) {
    const std::string time_text = time_line(time);
    const std::string speed_text = speed_line(speed);
    const char* const reading_time_table[] = {
        "~71                                Min   Sec",
        time_text.c_str(),
        speed_text.c_str(),
        "",
        "~71Now let's see how well you understood what you read.",
        "",
        "              Press ~7fSPACE ~71to continue.",
        nullptr,
    };
    ask(0, 0, role_attr(Role::dialog), reading_time_table, " ");
}
}  // namespace

void run_comprehension_test(const char* question_text, const char* article_name) {
    draw_test_screen();
    set_full_width_window(text_document, 9, 13, role_attr(Role::reading_text));
    ask(2, 0, role_attr(Role::dialog), reading_instructions_table, " ");  // Esc starts the reading too
    // Drawn on row 25 once the instructions box has closed, just before the clock starts.
    put_markup(1, 25, reading_help_line);
    const ReadingTime time = timed_reading();
    // The reader has just indexed the whole article.
    const int64_t speed = reading_speed(text_document.indexed_bytes, time);
    // For example, 6000 indexed bytes read in 1 min 0 s give 6000 x 60 / (5 x 60) = 1200 words per
    // minute.
    show_reading_time(time, speed);
    // Esc in the time box ends the test before the quiz, so nothing is journaled.
    if (key_scan == scan_esc) return;
    const QuizOutcome quiz = run_quiz(question_text, speed);
    // Only an evaluated quiz is recorded, which keeps asked at 1 or more for the journal's
    // percentage.
    if (quiz.evaluated) record_comprehension_result(article_name, time, speed, quiz);
}
