#pragma once
// The web backend: the program compiled to WebAssembly, shown on the page's
// canvas with the window backend's 8 x 16 font and picture, its flashes
// counted in the display's frames as the browser's requestAnimationFrame
// reports them. Blocking waits yield to the browser (the build's asyncify).

#include <memory>

#include "platform/platform.h"

// Measures the display's refresh and readies the page. `flash_log`: one
// console line per flash.
std::unique_ptr<Platform> open_web_platform(bool flash_log);

// The page's query string asked for the flash log (?flashlog=1).
bool web_flash_log_asked();

// Tells the page that the program has ended, with its status and message.
void web_program_ended(int exit_status, const char* error);
