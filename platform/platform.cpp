/*
 * Keeps the one installed backend, aborting on use before installation, and derives the PC's 18.2
 * Hz ticks from its microsecond clock.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace {
Platform* installed = nullptr;
}

Platform& platform() {
    if (!installed) {
        std::fputs("lorivane: no platform backend installed\n", stderr);
        std::abort();
    }
    return *installed;
}

void install_platform(Platform* backend) { installed = backend; }

namespace {
// 18.2 ticks per second = 182 ticks per 10 seconds.
uint32_t ticks_of(uint64_t us) { return static_cast<uint32_t>(us * 182 / 10'000'000); }
}  // namespace

uint32_t tick_count() { return ticks_of(platform().monotonic_us()); }

// 10 s monotonic with 4 s unseen: 6,000,000 × 182 / 10,000,000 = 109 ticks.
uint32_t visible_tick_count() { return ticks_of(platform().monotonic_us() - platform().unseen_us()); }
