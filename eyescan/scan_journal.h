#pragma once
// The eye scanning drill and the journal: the speed and width the last drill
// ended with, and each drill kept as it ends. With the journal off nothing
// changes.

#include "eyescan/eye_scanning_drill.h"

// Sets scan_step_ms and scan_box_width to where the last drill in the
// journal ended; leaves them when there is none.
void resume_scan_settings();

// Keeps a drill over the text `text_name` that covered at least one line;
// a drill that could not be kept shows the notice.
void record_scan_result(const char* text_name, const ScanOutcome& outcome);
