/*
 * Builds the two computed lines of the quiz's closing box, the right-answer count and the valid or
 * invalid verdict on the speed. It then shows them between fixed lines in one message box that
 * waits for a key.
 */
#include "comprehension/evaluation.h"

#include <cstdio>

#include "dialogs/message_box.h"
#include "screen/colour_roles.h"

namespace {
// Counts show as two digits (the quiz asks at most 99 questions).
std::string two_digits(int number) {
    char text[16];
    // %02d pads 5 to "05"; 99 questions at most keeps this to two digits.
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}
}  // namespace

std::string out_of_line(int questions_asked, int right_answers) {
    return "Out of " + two_digits(questions_asked) + " questions, you answered " + two_digits(right_answers) +
           " correctly.";
}

std::string result_line(int64_t reading_speed, int questions_asked, int right_answers) {
    // Integer percent, truncated: 4 of 5 gives 80 and is VALID, 2 of 3 gives 66 and is INVALID.
    // questions_asked must be at least 1.
    const int percentage = right_answers * 100 / questions_asked;
    return "~71Your reading speed of ~7f" + std::to_string(reading_speed) +
           (percentage >= valid_percentage ? "~71 is ~7fVALID!" : "~71 is ~74INVALID!");
}

void show_evaluation(int questions_asked, int right_answers, int64_t reading_speed) {
    const std::string out_of = out_of_line(questions_asked, right_answers);
    const std::string result = result_line(reading_speed, questions_asked, right_answers);
    // The table points into out_of and result, so both strings must outlive the ask call below.
    const char* const comprehension_evaluation_table[] = {
        "~71        -- Comprehension Evaluation --",     "",      out_of.c_str(), "", result.c_str(), "",
        "            ~71Press ~7fSPACE ~71to continue.", nullptr,
    };
    ask(0, 0, role_attr(Role::dialog), comprehension_evaluation_table, " ");
}
