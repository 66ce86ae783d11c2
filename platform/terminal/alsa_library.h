#pragma once
// libasound, loaded when the first tone worker starts rather than by the
// dynamic loader at program start: the few functions the tone uses, resolved
// once into a table. Without the library the tone falls back to the speaker
// or the bell, as it does without a sound device.

#include <alsa/asoundlib.h>

struct AlsaLibrary {
    decltype(&snd_lib_error_set_handler) lib_error_set_handler;
    decltype(&snd_pcm_open) pcm_open;
    decltype(&snd_pcm_set_params) pcm_set_params;
    decltype(&snd_pcm_prepare) pcm_prepare;
    decltype(&snd_pcm_writei) pcm_writei;
    decltype(&snd_pcm_recover) pcm_recover;
    decltype(&snd_pcm_drop) pcm_drop;
    decltype(&snd_pcm_close) pcm_close;
};

// The library and its functions, loaded on the first call; nullptr when
// libasound.so.2 cannot be loaded or lacks one of them. Safe from any thread.
const AlsaLibrary* alsa_library();
