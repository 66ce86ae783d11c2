/*
 * Makes sine samples one at a time, carrying the phase in cycles across calls so that consecutive
 * blocks join.
 */
#include "platform/tone_sine.h"

#include <cmath>
#include <numbers>

int16_t SineTone::next(unsigned hz, double amplitude) {
    const auto sample = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * phase)));
    phase += static_cast<double>(hz) / rate;
    // This keeps the phase in [0, 1). At 440 Hz and 48000 samples per second, it advances by about
    // 0.00917 cycles per sample.
    if (phase >= 1) phase -= std::floor(phase);
    return sample;
}

void SineTone::fill(int16_t* samples, size_t count, unsigned hz, int16_t amplitude) {
    for (size_t i = 0; i < count; ++i) samples[i] = next(hz, amplitude);
}
