/*
 * Connects the recognition drill to the journal. The resume functions read back where the last run
 * stopped, and a run record is started and then filled series by series. Levels are stored
 * counting from 1 but used in the drill counting from 0, and flash steps are stored as their times
 * in milliseconds.
 */
#include "recognition/drill_journal.h"

#include "dialogs/journal_notice.h"
#include "platform/platform.h"
#include "recognition/flash.h"
#include "recognition/word_list.h"

namespace {
// The journal's words for SeriesMessage, in its order.
const char* const adaptation_names[] = {"best", "faster", "harder", "worst", "slower", "easier"};

// A time no step has (a table changed since) starts the level afresh.
int step_of_flash_ms(unsigned ms) {
    for (int step = 0; step <= last_flash_step; ++step)
        if (flash_times_ms[step] == ms) return step;
    return first_flash_step;
}
}  // namespace

int resumed_level() {
    const std::optional<int> level = journal_last_level(journal);
    // A missing or out-of-range stored level gives -1 rather than a level the word lists lack.
    if (!level || *level < 1 || *level > word_levels) return -1;
    return *level - 1;
}

int resumed_flash_step(int level) {
    const std::optional<unsigned> ms = journal_last_flash_ms(journal, level + 1);
    return ms ? step_of_flash_ms(*ms) : first_flash_step;
}

RecognitionRun start_recognition_run(DrillPace pace) {
    RecognitionRun run;
    // With the journal off, the run stays default and the clock is not read.
    if (!journal_on(journal)) return run;
    run.started_at = platform().wall_clock_seconds();
    run.start_level = run.end_level = pace.level + 1;
    run.start_flash_ms = run.end_flash_ms = flash_times_ms[pace.step];
    return run;
}

void record_series(RecognitionRun& run, DrillPace before, DrillPace after, int correct, SeriesMessage message) {
    if (!journal_on(journal)) return;
    const RecognitionSeries series{before.level + 1, flash_times_ms[before.step],
                                   correct,          adaptation_names[static_cast<int>(message)],
                                   after.level + 1,  flash_times_ms[after.step]};
    if (!journal_record_series(journal, run, series)) show_journal_notice();
}
