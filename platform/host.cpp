/*
 * Thin wrappers over clock_gettime and getenv.
 */
#include "platform/host.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

uint64_t monotonic_now_us() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Seconds are multiplied up and nanoseconds divided down, so 2 s and 500000 ns give 2000500.
    return static_cast<uint64_t>(t.tv_sec) * 1'000'000 + static_cast<uint64_t>(t.tv_nsec) / 1000;
}

bool env_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool env_is(const char* name, const char* value) {
    const char* set = std::getenv(name);
    return set != nullptr && std::strcmp(set, value) == 0;
}
