/*
 * Sounds a 600 Hz tone for a right answer or a 100 Hz tone for a wrong one, and blocks for 100 ms
 * before switching it off.
 */
#include "dialogs/answer_tone.h"

#include "screen/screen.h"

namespace {
constexpr unsigned right_tone_hz = 600;
constexpr unsigned wrong_tone_hz = 100;
constexpr unsigned tone_ms = 100;
}  // namespace

void sound_answer_tone(bool right) {
    tone_on(right ? right_tone_hz : wrong_tone_hz);
    wait_ms(tone_ms);
    tone_off();
}
