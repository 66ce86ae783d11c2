#pragma once
// The recognition drill and the journal: where the last run stopped, and
// each series of ten kept as it ends. With the journal off the drill starts
// as it always has.

#include "platform/journal/journal_records.h"
#include "recognition/series_evaluation.h"

// The level (from 0) the last run ended on, or -1 when none is known.
int resumed_level();

// The flash step the drill starts at on `level` (from 0): where that level's
// flash time last stood, else the first step.
int resumed_flash_step(int level);

// A run's record as the level question starts it; nothing is written yet.
RecognitionRun start_recognition_run(DrillPace pace);

// Keeps a finished series (the pace it ran at, its count, what was adapted
// and the pace after). A series that could not be kept shows the notice.
void record_series(RecognitionRun& run, DrillPace before, DrillPace after, int correct, SeriesMessage message);
