#include "platform/random.h"

namespace {
uint32_t random_state = 1;
}

void random_seed(uint32_t seed) { random_state = seed; }

int random_next() {
    // A linear congruential generator; the upper bits have the better period.
    random_state = random_state * 1103515245u + 12345u;
    return static_cast<int>((random_state >> 16) & 0x7FFF);
}
