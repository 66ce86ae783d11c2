#pragma once
// The figures of the progress pages worked out the slow, obvious way, from
// every result read into memory: the journal's queries must agree with it.

#include "platform/journal/journal_progress.h"

// `contents` as journal_read_all returns it: each list oldest first.
ComprehensionFigures reference_comprehension_figures(const std::vector<ComprehensionResult>& results,
                                                     const ProgressQuery& query);
RecognitionFigures reference_recognition_figures(const std::vector<RecognitionRun>& runs, const ProgressQuery& query,
                                                 int good_right);
ScanFigures reference_scan_figures(const std::vector<ScanResult>& results, const ProgressQuery& query);
