#pragma once
// The columns of each kind of result and the record a row of them makes,
// written once for every reader of the journal (the progress pages and the
// export of every result).

#include <string>

#include "platform/journal/journal_records.h"
#include "platform/journal/journal_statement.h"

inline const char comprehension_columns[] =
    "SELECT taken_at, article, article_hash, words, reading_seconds, words_per_minute, questions, right_answers,"
    " valid FROM comprehension ";

inline ComprehensionResult comprehension_row(const Statement& s) {
    return {s.integer(0),
            s.text(1),
            s.text(2),
            s.integer(3),
            s.integer(4),
            s.integer(5),
            static_cast<int>(s.integer(6)),
            static_cast<int>(s.integer(7)),
            s.integer(8) != 0};
}

// A run without its series.
inline const char run_columns[] =
    "SELECT id, started_at, start_level, start_flash_ms, end_level, end_flash_ms FROM recognition_run ";

inline RecognitionRun run_row(const Statement& s) {
    return {s.integer(0),
            s.integer(1),
            static_cast<int>(s.integer(2)),
            static_cast<unsigned>(s.integer(3)),
            static_cast<int>(s.integer(4)),
            static_cast<unsigned>(s.integer(5)),
            {}};
}

inline const char scan_columns[] =
    "SELECT scanned_at, text, words_per_minute, box_width, seconds_scanned, lines_covered FROM eye_scan ";

inline ScanResult scan_row(const Statement& s) {
    return {s.integer(0),         s.text(1),    static_cast<int>(s.integer(2)), static_cast<int>(s.integer(3)),
            s.integer(4), s.integer(5)};
}

// `columns` followed by the rest of a query.
inline std::string query(const char* columns, const char* rest) { return std::string(columns) + rest; }
