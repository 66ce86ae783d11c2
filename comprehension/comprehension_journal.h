#pragma once
// A finished comprehension test, kept in the journal when it is on.

#include <cstdint>

#include "comprehension/quiz.h"
#include "comprehension/reading_time.h"

// The article is the current TextDocument, read to its end.
void record_comprehension_result(const char* article_name, ReadingTime time, int64_t speed, const QuizOutcome& quiz);
