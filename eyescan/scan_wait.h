#pragma once
// The drill's only way of waiting: one millisecond at a time, with the
// keyboard polled in between so speed and width keys act at once.

// Waits `ms` milliseconds, acting on the keys read meanwhile: + and - change
// the step (and the rate shown), [ and ] the box width, S pauses until S is
// pressed again. Returns at once on Esc, which stays in key_scan. With
// `cutting` allowed, a faster step also shortens what is left of this wait
// to the new step.
void scan_wait(unsigned ms, bool cutting);
