#pragma once
// How wide a step the hand-written byte loops take: dropping carriage
// returns as a text is read, and converting UTF-8.
//   none:   a byte at a time, the loops every processor runs;
//   sse:    carriage returns 16 bytes a step with SSSE3's shuffle, UTF-8 in
//           64-byte windows with SSE2;
//   avx512: carriage returns 64 bytes a step with AVX-512's compress
//           (AVX512BW and VBMI2), UTF-8 as with sse.
// Starts at the widest the processor has. Tests set each one the processor
// can run, so that every loop is checked on the machine that runs them.
enum class WideSteps { none, sse, avx512 };

extern const WideSteps widest_steps_here;
extern WideSteps wide_steps;
