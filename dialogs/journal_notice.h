#pragma once
// The journal's one notice a run: why it is off, or that a result was not
// kept. Nothing shows while the journal was not asked for.

// Shows the notice not yet shown in a message box and waits for Space; does
// nothing when there is none.
void show_journal_notice();
