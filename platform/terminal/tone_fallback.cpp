#include "platform/terminal/tone_fallback.h"

namespace {
// The wrong answer's tone is 100 Hz, the right answer's 600 Hz.
constexpr unsigned lowest_silent_hz = 300;
}  // namespace

ToneFallback tone_fallback(unsigned hz) { return hz >= lowest_silent_hz ? ToneFallback::silent : ToneFallback::bell; }
