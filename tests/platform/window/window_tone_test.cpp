#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/window/window_tone.h"

namespace {
// The largest step from one sample to the next: a click is a big step.
int largest_step(const std::vector<int16_t>& samples, int16_t before) {
    int largest = 0, previous = before;
    for (int16_t s : samples) {
        largest = std::max(largest, std::abs(s - previous));
        previous = s;
    }
    return largest;
}

TEST(WindowTone, StartsAndStopsWithoutAJump) {
    RampedTone tone;
    tone.hz = 880;
    tone.on = true;
    std::vector<int16_t> start(tone_rate / 10);
    tone.fill(start.data(), start.size());
    // A full-loudness sine at 880 Hz moves at most 2 pi f / rate of its
    // amplitude per sample; the ramp adds almost nothing to that.
    int sine_step = static_cast<int>(tone_amplitude * 2 * 3.1416 * 880 / tone_rate) + 2;
    EXPECT_LE(largest_step(start, 0), sine_step);
    EXPECT_LE(std::abs(start[0]), 1);

    tone.on = false;
    std::vector<int16_t> stop(tone_rate / 100);
    tone.fill(stop.data(), stop.size());
    EXPECT_LE(largest_step(stop, start.back()), sine_step);
    for (size_t i = tone_ramp_samples; i < stop.size(); ++i) ASSERT_EQ(stop[i], 0) << "sample " << i;
}

TEST(WindowTone, ReachesFullLoudnessAfterTheRamp) {
    RampedTone tone;
    tone.hz = 1000;
    tone.on = true;
    std::vector<int16_t> samples(tone_rate / 10);
    tone.fill(samples.data(), samples.size());
    int16_t loudest = 0;
    for (size_t i = tone_ramp_samples; i < samples.size(); ++i) loudest = std::max(loudest, samples[i]);
    EXPECT_GE(loudest, tone_amplitude - 10);
    EXPECT_LE(loudest, tone_amplitude);
}

// Without a sound device the backend is told, so that it can show the
// wrong answer's cue instead.
TEST(WindowTone, SaysWhenNoToneCanBeHeard) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    WindowTone tone;
    EXPECT_FALSE(tone.start(100));
    tone.stop();
    unsetenv("SDL_AUDIODRIVER");
}
}  // namespace
