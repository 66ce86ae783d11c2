#pragma once
// The box that closes the quiz: how many answers were right, and whether the
// reading speed counts.

#include <cstdint>
#include <string>

// Share of right answers, in whole percent, from which the speed is valid.
constexpr int valid_percentage = 70;

// "Out of 05 questions, you answered 04 correctly."
std::string out_of_line(int questions_asked, int right_answers);
// "Your reading speed of 600 is VALID!" or "... INVALID!", with colours.
std::string result_line(int64_t reading_speed, int questions_asked, int right_answers);

// Shows the evaluation box and waits for Space or Esc. `questions_asked` is
// at least 1.
void show_evaluation(int questions_asked, int right_answers, int64_t reading_speed);
