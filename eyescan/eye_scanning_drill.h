#pragma once
// The eye scanning drill: the current text lies unseen in a 14-row window
// while a box moves along its lines at the set rate and shows the text
// inside it.

#include <cstdint>

// What a drill covered, for the journal.
struct ScanOutcome {
    int64_t seconds_scanned = 0;  // from the first step to the end, time unseen left out
    int64_t lines_covered = 0;    // lines the box went along
};

// Runs the drill on the current TextDocument (its LineIndex built) until the
// text ends (then the end box) or Esc. Leaves the window and view it used in
// the TextDocument.
ScanOutcome run_eye_scanning_drill();
