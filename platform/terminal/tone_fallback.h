#pragma once
// The answer tones where no tone can sound (no sound device, or the session
// runs over ssh and the sound card is the remote machine's): a bell for
// every tone would make right and wrong answers sound alike, so the right
// answer's high tone stays silent and only the wrong answer's low tone rings
// the terminal bell.

enum class ToneFallback { silent, bell };

ToneFallback tone_fallback(unsigned hz);
