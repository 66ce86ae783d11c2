#include "platform/terminal/tone_alsa.h"

#include <chrono>
#include <vector>

#include "platform/terminal/alsa_library.h"
#include "platform/tone_sine.h"

namespace {
constexpr unsigned sample_rate = 48000;
constexpr unsigned block_samples = sample_rate / 200;  // 5 ms
constexpr unsigned latency_us = 20'000;
constexpr int16_t amplitude = 8000;

// ALSA reports errors on standard error, which is the user's screen.
void silent_alsa_error(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

AlsaTone::AlsaTone(std::string device_name) : device(std::move(device_name)) {
    worker = std::thread([this] { run(); });
}

AlsaTone::~AlsaTone() {
    {
        std::lock_guard lock(mutex);
        quitting = true;
    }
    changed.notify_all();
    worker.join();
}

bool AlsaTone::failed() {
    std::lock_guard lock(mutex);
    return open_failed;
}

void AlsaTone::start(unsigned frequency) {
    {
        std::lock_guard lock(mutex);
        hz = frequency;
    }
    changed.notify_all();
}

void AlsaTone::stop() { start(0); }

// The library is loaded here, on the worker, so that the program's start
// and its main thread never wait for it.
void AlsaTone::run() {
    const AlsaLibrary* alsa = alsa_library();
    snd_pcm_t* pcm = nullptr;
    if (alsa) alsa->lib_error_set_handler(silent_alsa_error);
    bool ok = alsa && alsa->pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, 0) == 0 &&
              alsa->pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sample_rate, 1,
                                   latency_us) == 0;
    std::unique_lock lock(mutex);
    if (!ok) {
        open_failed = true;
        if (pcm) alsa->pcm_close(pcm);
        return;
    }
    SineTone sine{sample_rate, 0};
    std::vector<int16_t> block(block_samples);
    using clock = std::chrono::steady_clock;
    while (!quitting) {
        changed.wait(lock, [this] { return quitting || hz != 0; });
        if (quitting) break;
        // One tone: blocks of 5 ms, kept at most one latency ahead of real
        // time (some devices, like a file, would take samples without end).
        alsa->pcm_prepare(pcm);
        sine.phase = 0;
        clock::time_point started = clock::now();
        uint64_t written = 0;
        while (!quitting && hz != 0) {
            uint64_t due = std::chrono::duration_cast<std::chrono::microseconds>(clock::now() - started).count() *
                           sample_rate / 1'000'000;
            if (written > due + sample_rate * latency_us / 1'000'000) {
                changed.wait_for(lock, std::chrono::milliseconds(2));
                continue;
            }
            unsigned frequency = hz;
            lock.unlock();
            sine.fill(block.data(), block.size(), frequency, amplitude);
            snd_pcm_sframes_t n = alsa->pcm_writei(pcm, block.data(), block.size());
            if (n < 0) n = alsa->pcm_recover(pcm, static_cast<int>(n), 1);
            lock.lock();
            if (n < 0) {
                open_failed = true;
                quitting = true;
            }
            written += block.size();
        }
        // Off at once: what is still buffered is dropped, not played.
        alsa->pcm_drop(pcm);
    }
    lock.unlock();
    alsa->pcm_close(pcm);
}
