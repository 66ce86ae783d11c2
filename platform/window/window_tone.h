#pragma once
// The speaker's tone through the window system's sound output. A square wave
// started or stopped mid-cycle clicks; so the tone is a sine whose loudness
// ramps up and down over a few milliseconds.

#include <SDL2/SDL_audio.h>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/tone_sine.h"

constexpr unsigned tone_rate = 48000;
constexpr unsigned tone_ramp_samples = tone_rate * 5 / 1000;  // 5 ms
constexpr int16_t tone_amplitude = 8000;

// The samples of the tone: what the sound device's callback fills in.
struct RampedTone {
    unsigned hz = 0;  // the pitch; kept while the tone fades out
    bool on = false;
    SineTone sine{tone_rate, 0};
    unsigned level = 0;  // 0 .. tone_ramp_samples

    void fill(int16_t* samples, size_t count);
};

class WindowTone {
public:
    WindowTone() = default;  // silent, never failing, when there is no sound device
    ~WindowTone();
    // False when no sound device opened: the tone is not heard.
    bool start(unsigned hz);
    void stop();

private:
    void open();
    static void callback(void* self, Uint8* stream, int bytes);

    bool opened = false;
    SDL_AudioDeviceID device = 0;
    std::atomic<unsigned> asked_hz{0};  // 0: silence
    RampedTone tone;                    // touched by the sound thread only
};
