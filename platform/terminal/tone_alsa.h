#pragma once
// The speaker through ALSA: a worker thread opens the device and feeds it a
// sine while a tone is on, so turning a tone on or off never blocks the
// program. The worker loads libasound (alsa_library.h) before it opens the
// device; a missing library, a missing device or one that fails only makes
// failed() true.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class AlsaTone {
public:
    explicit AlsaTone(std::string device);  // an ALSA PCM name, e.g. "default"
    ~AlsaTone();
    AlsaTone(const AlsaTone&) = delete;
    AlsaTone& operator=(const AlsaTone&) = delete;

    // True once the device could not be opened (or failed while playing).
    bool failed();
    void start(unsigned hz);
    void stop();

private:
    void run();

    std::string device;
    std::mutex mutex;
    std::condition_variable changed;
    unsigned hz = 0;  // 0: silent
    bool quitting = false;
    bool open_failed = false;
    std::thread worker;
};
