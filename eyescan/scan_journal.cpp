#include "eyescan/scan_journal.h"

#include "dialogs/journal_notice.h"
#include "eyescan/scan_settings.h"
#include "platform/journal/journal_records.h"
#include "platform/platform.h"

namespace {
// The journal keeps the rate the user saw; the step that shows that rate
// (the first, when several do) gives it back exactly.
uint16_t step_of_rate(int words_per_minute) {
    for (uint16_t step = min_scan_step_ms; step <= max_scan_step_ms; ++step)
        if (static_cast<int>(12000u / step) == words_per_minute) return step;
    return scan_step_ms;
}
}  // namespace

void resume_scan_settings() {
    const std::optional<ScanResume> last = journal_last_scan(journal);
    if (!last) return;
    scan_step_ms = step_of_rate(last->words_per_minute);
    if (last->box_width >= min_scan_box_width && last->box_width <= max_scan_box_width)
        scan_box_width = static_cast<uint8_t>(last->box_width);
}

void record_scan_result(const char* text_name, const ScanOutcome& outcome) {
    if (!journal_on(journal) || outcome.lines_covered == 0) return;
    const ScanResult result{platform().wall_clock_seconds(), text_name,
                            static_cast<int>(scan_rate()),   scan_box_width,
                            outcome.seconds_scanned,         outcome.lines_covered};
    if (!journal_record_scan(journal, result)) show_journal_notice();
}
