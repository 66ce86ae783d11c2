#include "platform/tone_sine.h"

#include <cmath>
#include <numbers>

void SineTone::fill(int16_t* samples, size_t count, unsigned hz, int16_t amplitude) {
    double step = static_cast<double>(hz) / rate;
    for (size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * phase)));
        phase += step;
        if (phase >= 1) phase -= std::floor(phase);
    }
}
