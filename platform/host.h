#pragma once
// What every backend asks of the host the same way: its monotonic clock and
// its environment.

#include <cstdint>

// Microseconds on the system's monotonic clock.
uint64_t monotonic_now_us();

// True when the environment variable `name` is set to something non-empty.
bool env_set(const char* name);

// True when the environment variable `name` is set to exactly `value`.
bool env_is(const char* name, const char* value);
