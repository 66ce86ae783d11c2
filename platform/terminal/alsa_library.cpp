#include "platform/terminal/alsa_library.h"

#include <dlfcn.h>

#include <optional>

// Linked normally, libasound's thousands of relocations were paid by every
// start, `lorivane --version` included, for a library only the tone worker
// plays through. The soname is the library's stable interface: the
// functions below have kept their signatures since ALSA 1.0.

namespace {
template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<AlsaLibrary> load_alsa_library() {
    // Never closed: the tone worker may use it until the program ends.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    AlsaLibrary alsa{};
    bool all = resolve(library, "snd_lib_error_set_handler", alsa.lib_error_set_handler) &&
               resolve(library, "snd_pcm_open", alsa.pcm_open) &&
               resolve(library, "snd_pcm_set_params", alsa.pcm_set_params) &&
               resolve(library, "snd_pcm_prepare", alsa.pcm_prepare) &&
               resolve(library, "snd_pcm_writei", alsa.pcm_writei) &&
               resolve(library, "snd_pcm_recover", alsa.pcm_recover) &&
               resolve(library, "snd_pcm_drop", alsa.pcm_drop) && resolve(library, "snd_pcm_close", alsa.pcm_close);
    if (!all) return std::nullopt;
    return alsa;
}
}  // namespace

const AlsaLibrary* alsa_library() {
    static const std::optional<AlsaLibrary> loaded = load_alsa_library();
    return loaded ? &*loaded : nullptr;
}
