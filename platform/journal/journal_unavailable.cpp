// The journal in a build without SQLite (the browser's): it never opens, so
// the exercises and the menu run as they do with the journal off, and asking
// for it gives a notice that says why.

#include "platform/journal/journal.h"
#include "platform/journal/journal_progress.h"
#include "platform/journal/journal_records.h"

Journal journal;
int journal_busy_timeout_ms = 5000;

bool journal_open(Journal& j, const std::string&, bool) {
    j.db = nullptr;
    j.notice = "This build of Lorivane keeps no journal.";
    j.notice_shown = false;
    return false;
}

void journal_close(Journal& j) { j.db = nullptr; }

std::string journal_take_notice(Journal& j) {
    if (j.notice_shown || j.notice.empty()) return {};
    j.notice_shown = true;
    return j.notice;
}

void journal_note_lost_result(Journal&) {}

bool journal_record_comprehension(Journal&, const ComprehensionResult&) { return false; }
bool journal_record_series(Journal&, RecognitionRun&, const RecognitionSeries&) { return false; }
bool journal_record_scan(Journal&, const ScanResult&) { return false; }

JournalContents journal_read_all(Journal&) { return {}; }
ComprehensionFigures journal_comprehension_figures(Journal&, const ProgressQuery&) { return {}; }
RecognitionFigures journal_recognition_figures(Journal&, const ProgressQuery&, int) { return {}; }
ScanFigures journal_scan_figures(Journal&, const ProgressQuery&) { return {}; }

std::optional<int> journal_last_level(Journal&) { return std::nullopt; }
std::optional<unsigned> journal_last_flash_ms(Journal&, int) { return std::nullopt; }
std::optional<ScanResume> journal_last_scan(Journal&) { return std::nullopt; }
