/*
 * Writes one finished comprehension test to the journal, but only when the journal is on. The
 * article's identity and length come from the current text document. The time, speed and quiz
 * counts come from the caller. A failed write shows the journal notice instead of failing quietly.
 */
#include "comprehension/comprehension_journal.h"

#include <string_view>

#include "comprehension/evaluation.h"
#include "dialogs/journal_notice.h"
#include "platform/journal/journal_records.h"
#include "platform/platform.h"
#include "text/text_document.h"

void record_comprehension_result(const char* article_name, ReadingTime time, int64_t speed, const QuizOutcome& quiz) {
    if (!journal_on(journal)) return;
    ComprehensionResult result;
    result.taken_at = platform().wall_clock_seconds();
    result.article = article_name;
    // The reader has indexed every byte of the article: its identity.
    result.article_hash = journal_article_hash(std::string_view(text_document.text, text_document.indexed_bytes));
    result.words = text_document.indexed_bytes / 5;  // five bytes a word, as the speed counts them
    result.reading_seconds = int64_t{60} * time.minutes + time.seconds;
    result.words_per_minute = speed;
    result.questions = quiz.asked;
    result.right_answers = quiz.right_answers;
    // This is the same rule as the evaluation box: a truncated whole percent, so 7 of 10 gives 70
    // and is valid, while 2 of 3 gives 66 and is not. quiz.asked is at least 1, since only
    // evaluated quizzes are recorded.
    result.valid = quiz.right_answers * 100 / quiz.asked >= valid_percentage;
    if (!journal_record_comprehension(journal, result)) show_journal_notice();
}
