#pragma once
// The eye scanning drill: the current text lies unseen in a 14-row window
// while a box moves along its lines at the set rate and shows the text
// inside it.

// Runs the drill on the current TextDocument (its LineIndex built) until the
// text ends (then the end box) or Esc. Leaves the window and view it used in
// the TextDocument.
void run_eye_scanning_drill();
