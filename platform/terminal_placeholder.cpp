/*
 * Reports that no terminal backend exists: it sets the error text and returns no platform.
 */
#include "platform/terminal_platform.h"

std::unique_ptr<Platform> open_terminal_platform(std::string& error) {
    error = "lorivane: this build has no terminal backend";
    return nullptr;
}
