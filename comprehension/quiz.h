#pragma once
// The questions after the timed reading, and their evaluation.

#include <cstdint>

// The quiz asks at most this many questions: a question number of three
// digits would run into the "of" of the status line.
constexpr int max_questions = 99;

// How the quiz ended: `evaluated` once the evaluation box was shown.
struct QuizOutcome {
    bool evaluated = false;
    int asked = 0;
    int right_answers = 0;
};

// Asks the questions of `question_text` on the test screen and shows the
// evaluation of `reading_speed`; returns at once after Esc. A text without
// any question asks nothing.
QuizOutcome run_quiz(const char* question_text, int64_t reading_speed);
