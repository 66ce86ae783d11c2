#pragma once
// The progress of each exercise as a page of text: a summary (the best, the
// latest and the change over the last 30 days, in words) and a chart. The
// progress screens frame these pages; lorivane --progress prints them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/journal/journal_records.h"

// Lines of a page, in code page 437.
constexpr size_t page_width = 76;
constexpr size_t page_lines = 21;

struct ProgressPage {
    std::string title;
    std::vector<std::string> lines;  // at most page_lines, each at most page_width
};

ProgressPage comprehension_page(const std::vector<ComprehensionResult>& results, int64_t now);
ProgressPage recognition_page(const std::vector<RecognitionRun>& runs, int64_t now);
ProgressPage scan_page(const std::vector<ScanResult>& results, int64_t now);

// The three pages in the main menu's order.
std::vector<ProgressPage> progress_pages(const JournalContents& contents, int64_t now);

// `text` cut to `width`, ending in » when something was cut.
std::string fit_text(const std::string& text, size_t width);
