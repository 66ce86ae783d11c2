#pragma once
// The state of the main loop, and one reset for everything the exercise flows
// share with it.

#include "dialogs/exercise_screen.h"
#include "requester/requester_buffers.h"
#include "text/loaded_texts.h"

extern bool running_flag;

// Empties every slot and sets the flags as at start-up.
void reset_shell_state();
