#pragma once
// The window backend: shows the grid in a desktop window of its own, drawn
// with the PC's 8 x 16 font and presented in step with the display's refresh.

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/window/window_frames.h"

// Opens the window titled "Lorivane". Null, with `error` set, when there is
// no display to open it on. Destroying the backend closes the window.
std::unique_ptr<Platform> open_window_platform(std::string& error);

// The signal (SIGINT, SIGTERM) that ended the program, 0 when none did.
int window_ending_signal();

// The flashes the window has shown so far, oldest first.
// Pre: `window` came from open_window_platform.
const std::vector<FlashRecord>& window_flashes(Platform& window);
