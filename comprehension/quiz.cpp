/*
 * Runs the quiz after the timed reading. It reads the question text one block at a time and shows
 * each block centred in the text window, with its number and the announced count on the status
 * line. It then waits for a letter and sounds a right or wrong tone. The screen as it stood after
 * the status lines were drawn is saved once and put back before every question. The loop stops
 * after the last block or after max_questions; Esc leaves at once, with no evaluation.
 */
#include "comprehension/quiz.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "comprehension/evaluation.h"
#include "comprehension/question_file.h"
#include "dialogs/answer_tone.h"
#include "screen/boxes.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {
const char answer_keys_line[] = "~17      Press ~1fA~17, ~1fB~17, ~1fC~17, or ~1fD~17.      ";
const char question_status_line[] = "                               Question    of                                 ";
const char answer_letters[] = "ABCD";

// These columns are the blanks that question_status_line leaves after "Question" and after "of",
// each wide enough for two digits.
constexpr int question_number_column = 41;
constexpr int announced_number_column = 47;
// Display lines stay off the title bar and the status line.
constexpr int first_free_row = 2;
constexpr int last_free_row = 24;

void draw_quiz_status() {
    put_markup_centred(1, 80, 22, answer_keys_line);
    put_text(25, 1, role_attr(Role::quiz_status), question_status_line);
}

// A one-digit number shows with a leading "0".
void put_status_number(int column, int64_t number) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%02lld", static_cast<long long>(number));
    put_text(25, column, role_attr(Role::quiz_question), digits);
}

void put_display_line(int row, std::string_view line) {
    // A tall block starts above the window. A block counted at 40 lines starts at row 9 + (13 -
    // 40) / 2 = -4, so its lines for rows -4 to 1 are not drawn at all.
    if (row < first_free_row || row > last_free_row) return;
    const int shown = static_cast<int>(std::min<size_t>(line.size(), grid_columns));
    for (int i = 0; i < shown; ++i) put_cell(1 + i, row, role_attr(Role::quiz_question), static_cast<uint8_t>(line[i]));
}

// `quiz_screen` is the test screen as the quiz started; putting it back
// removes whatever a tall question wrote outside the text window.
void show_question(const QuestionBlock& block, int number, int64_t announced, const SavedRect& quiz_screen) {
    restore_rect(1, 1, quiz_screen);
    // Clears the 13-row text window, rows 9 to 21, for this block.
    fill_rect(1, 9, 80, 13, role_attr(Role::quiz_question), ' ');
    put_status_number(question_number_column, number);
    put_status_number(announced_number_column, announced);
    // For a block counted at 5 lines: 9 + (13 - 5) / 2 = 13, so rows 13 to 17.
    int row = first_display_row(block.line_count);
    for (std::string_view line : block.display_lines) put_display_line(row++, line);
}

constexpr int answer_esc = -1;

// Waits for A, B, C or D (either case), which it returns upper-cased, or Esc.
int read_answer() {
    for (;;) {
        read_key(true);
        const int letter = std::toupper(key_char);
        // Keys other than A to D and Esc are ignored, and the loop waits again.
        if (char_in_set(answer_letters, letter) >= 0) return letter;
        if (key_scan == scan_esc) return answer_esc;
    }
}
}  // namespace

QuizOutcome run_quiz(const char* question_text, int64_t reading_speed) {
    // With no question, the default outcome has evaluated false, so nothing is shown or journaled.
    if (!question_text || !question_starts_at(question_text)) return {};
    // Counted once, and shown as the "of" number. It can differ from how many are asked, since
    // max_questions caps the loop.
    const int64_t announced = count_announced_questions(question_text);
    draw_quiz_status();
    static SavedRect quiz_screen;
    save_rect(1, 1, grid_columns, grid_rows, quiz_screen);

    int asked = 0, right_answers = 0;
    const char* position = question_text;
    for (;;) {
        const QuestionBlock block = read_question_block(position);
        ++asked;
        show_question(block, asked, announced, quiz_screen);
        const int answer = read_answer();
        // Esc returns evaluated false, so the caller records nothing.
        if (answer == answer_esc) return {};
        // A block with no key line has right_letter 0, which no answer matches, so it always
        // counts as wrong.
        const bool right = answer == block.right_letter;
        if (right) ++right_answers;
        sound_answer_tone(right);
        if (block.last || asked == max_questions) break;
        position = block.next;
    }
    show_evaluation(asked, right_answers, reading_speed);
    return {true, asked, right_answers};
}
