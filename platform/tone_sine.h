#pragma once
// The speaker's tone as samples, for every backend that makes its own sound:
// a sine whose phase runs on from one block to the next, so a tone written
// in pieces has no clicks.

#include <cstddef>
#include <cstdint>

struct SineTone {
    unsigned rate = 48000;  // samples per second
    double phase = 0;       // in cycles, 0 <= phase < 1

    // The next sample at `amplitude` (which may change from one sample to the
    // next, as a ramp does), the phase moved on by one sample of `hz`.
    int16_t next(unsigned hz, double amplitude);
    void fill(int16_t* samples, size_t count, unsigned hz, int16_t amplitude);
};
