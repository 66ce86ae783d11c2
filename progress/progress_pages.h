#pragma once
// The progress of each exercise as a page of text: a summary (the best, the
// latest and the change over the last 30 days, in words) and a chart. The
// progress screens frame these pages; lorivane --progress prints them. A
// page is made from the journal's figures for it, never from every result.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/journal/journal_progress.h"

// Lines of a page, in code page 437.
constexpr size_t page_width = 76;
constexpr size_t page_lines = 21;

constexpr int progress_page_count = 3;

struct ProgressPage {
    std::string title;
    std::vector<std::string> lines;  // at most page_lines, each at most page_width
};

// A series with this many right answers of ten made the drill faster or
// harder: the best pace counts only such series.
constexpr int good_series_right = 8;

// What every page reads: the last 30 days before `now`, and as many results
// as the chart has columns.
ProgressQuery progress_query(int64_t now);

ProgressPage comprehension_page(const ComprehensionFigures& figures);
ProgressPage recognition_page(const RecognitionFigures& figures);
ProgressPage scan_page(const ScanFigures& figures);

// Page `index` (0 to 2: comprehension, recognition, scanning, the main
// menu's order) from what the journal holds now.
ProgressPage progress_page_from(Journal& j, int index, int64_t now);

// `text` cut to `width`, ending in » when something was cut.
std::string fit_text(const std::string& text, size_t width);
