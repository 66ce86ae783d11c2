/*
 * Picks once, at start-up, the widest step this processor runs, AVX-512 only with both AVX512BW
 * and VBMI2; wide_steps starts there.
 */
#include "encoding/wide_steps.h"

namespace {
WideSteps widest() {
#ifdef __SSE2__
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2")) return WideSteps::avx512;
    if (__builtin_cpu_supports("ssse3")) return WideSteps::sse;
#endif
    return WideSteps::none;
}
}  // namespace

const WideSteps widest_steps_here = widest();
WideSteps wide_steps = widest_steps_here;
