#pragma once
// How wide a step the hand-written byte loops take: dropping carriage
// returns as a text is read, converting UTF-8, and the magazine format's
// escape scans.
//   none:   a byte at a time, the loops every processor runs (the escape
//           scans keep their SSE2 steps, which every x86-64 processor has);
//   sse:    carriage returns 16 bytes a step with SSSE3's shuffle, UTF-8 in
//           64-byte windows with SSE2, escape scans 32 bytes a step;
//   avx512: carriage returns 64 bytes a step with AVX-512's compress
//           (AVX512BW and VBMI2), escape scans 64 bytes a step, UTF-8 as
//           with sse.
// Starts at the widest the processor has. Tests set each one the processor
// can run, so that every loop is checked on the machine that runs them.
enum class WideSteps { none, sse, avx512 };

extern const WideSteps widest_steps_here;
extern WideSteps wide_steps;
