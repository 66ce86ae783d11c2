/*
 * Checks the sound of a tone in several ways. The sine generator's samples are checked for pitch
 * and smoothness across blocks. The fallback maps a frequency to silence or the bell. When built
 * with ALSA, a real AlsaTone is rendered into a WAV file, and another is pointed at a device that
 * cannot open. measured_hz turns any sample buffer into a frequency, so the generator test and the
 * WAV test use one measure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/terminal/tone_fallback.h"
#include "platform/tone_sine.h"
#include "support/test_support.h"
#ifdef LORIVANE_HAVE_ALSA
#include "platform/terminal/tone_alsa.h"
#endif

namespace {
// The frequency of a tone from its rising zero crossings.
double measured_hz(const std::vector<int16_t>& samples, unsigned rate) {
    // first and last hold the indices of the first and last rising crossings, so partial cycles at
    // either end of the buffer stay out of the measure.
    int first = -1, last = -1, crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
            ++crossings;
        }
    }
    // Fewer than two crossings span no whole cycle, so 0 is returned rather than dividing by zero.
    if (crossings < 2) return 0;
    // crossings-1 whole cycles take last-first samples. At 600 Hz and 48000 samples/s a cycle is
    // 80 samples, so 600 crossings 47920 samples apart give 599 * 48000 / 47920 = 600.
    return (crossings - 1) * static_cast<double>(rate) / (last - first);
}
}  // namespace

TEST(ToneSamples, SineHasTheFrequencyAndNoJumpBetweenBlocks) {
    for (unsigned hz : {100u, 600u, 1000u}) {
        // A fresh generator for each frequency, so no phase carries over from the previous one.
        SineTone sine{48000, 0};
        std::vector<int16_t> samples(48000);
        // In 5 ms blocks, as the sound worker writes them.
        for (size_t at = 0; at < samples.size(); at += 240) sine.fill(&samples[at], 240, hz, 8000);
        // The tolerance is 0.2 percent, which is 2 Hz at 1000 Hz.
        EXPECT_NEAR(measured_hz(samples, 48000), hz, hz * 0.002);
        int biggest_step = 0;
        for (size_t i = 1; i < samples.size(); ++i)
            biggest_step = std::max(biggest_step, std::abs(samples[i] - samples[i - 1]));
        // A sine of peak A moves at most A * 2 pi f / rate per sample, about 1047 at 1000 Hz with
        // the 8000 peak passed to fill; the 2 covers rounding. A phase reset at a 240-sample block
        // edge would jump further than this.
        EXPECT_LE(biggest_step, 8000 * 2 * 3.1416 * hz / 48000 + 2) << hz << " Hz";
    }
}

TEST(ToneFallback, RightAnswerSilentWrongAnswerRings) {
    EXPECT_EQ(tone_fallback(600), ToneFallback::silent);  // right
    EXPECT_EQ(tone_fallback(100), ToneFallback::bell);    // wrong
}

#ifdef LORIVANE_HAVE_ALSA
TEST(ToneAlsa, ToneRenderedToAWavFileHasItsFrequency) {
    TempDir dir;
    std::string wav = dir.path() + "/tone.wav";
    {
        // The ALSA file plugin device string sends the played samples into a WAV file. The
        // enclosing block ends the tone's lifetime before the file is opened.
        AlsaTone tone("file:FILE=" + wav + ",FORMAT=wav");
        tone.start(600);
        // 300 ms of tone leaves room above the 100 ms the size check needs.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tone.stop();
        EXPECT_FALSE(tone.failed());
    }
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 header bytes plus 4800 16-bit samples, which is 100 ms at 48000 Hz.
    ASSERT_GT(bytes.size(), 44u + 2 * 4800) << "at least 100 ms of samples";
    ASSERT_EQ(std::string(bytes.data(), 4), "RIFF");
    uint32_t rate;
    // Offset 24 of the canonical 44-byte WAV header holds the sample rate. The samples are taken
    // as one channel of 16-bit values starting at byte 44.
    std::memcpy(&rate, bytes.data() + 24, 4);
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    EXPECT_NEAR(measured_hz(samples, rate), 600, 3);
}

TEST(ToneAlsa, MissingDeviceIsNoErrorAndNoDelay) {
    auto started = std::chrono::steady_clock::now();
    // A device name that cannot open. start and stop must still return within 2 s, and the failure
    // shows up afterwards through failed().
    AlsaTone tone("no_such_device_here");
    tone.start(600);
    tone.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // failed() may turn true only after start returns, so it is polled for up to 200 * 5 ms = 1 s.
    for (int i = 0; i < 200 && !tone.failed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(tone.failed());
}
#endif
