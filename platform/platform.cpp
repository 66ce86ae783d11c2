#include "platform/platform.h"

#include <cstdlib>
#include <cstdio>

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

uint32_t tick_count() {
    // 18.2 ticks per second = 182 ticks per 10 seconds.
    return static_cast<uint32_t>(platform().monotonic_us() * 182 / 10'000'000);
}
