#include "platform/window/window_tone.h"

#include <SDL2/SDL.h>
#ifdef LORIVANE_HAVE_ALSA
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#endif

namespace {
#ifdef LORIVANE_HAVE_ALSA
// The sound library may go through ALSA, which reports a missing sound card
// on standard error, under the window the user is looking at.
void silent_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// Loaded, not linked: the window needs this one function of ALSA, only
// when the sound opens and only where ALSA is installed at all. Left open,
// so that the handler stays set in the copy the sound library uses.
void silence_alsa() {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    auto set_handler =
        reinterpret_cast<decltype(&snd_lib_error_set_handler)>(dlsym(library, "snd_lib_error_set_handler"));
    if (set_handler) set_handler(silent_alsa_error);
}
#endif
}  // namespace

void RampedTone::fill(int16_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (on && level < tone_ramp_samples) ++level;
        if (!on && level > 0) --level;
        if (level == 0) {
            samples[i] = 0;
            sine.phase = 0;  // the next tone starts from the zero crossing
            continue;
        }
        double gain = static_cast<double>(level) / tone_ramp_samples;
        samples[i] = sine.next(hz, tone_amplitude * gain);
    }
}

// The device opens with the first tone: start-up does not wait for the
// sound system, and a session without tones never touches it.
void WindowTone::open() {
    opened = true;
#ifdef LORIVANE_HAVE_ALSA
    silence_alsa();
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = tone_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 11 ms: a tone starts with the key that asked for it
    want.callback = &WindowTone::callback;
    want.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device, 0);
}

WindowTone::~WindowTone() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool WindowTone::start(unsigned hz) {
    if (!opened) open();
    asked_hz = hz;
    return device != 0;
}

void WindowTone::stop() { asked_hz = 0; }

void WindowTone::callback(void* self, Uint8* stream, int bytes) {
    auto* owner = static_cast<WindowTone*>(self);
    unsigned hz = owner->asked_hz;
    RampedTone& tone = owner->tone;
    // A new pitch while sounding runs on from the current phase: no click.
    tone.on = hz != 0;
    if (hz != 0) tone.hz = hz;
    tone.fill(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t));
}
