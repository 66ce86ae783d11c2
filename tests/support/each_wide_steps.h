#pragma once
// Runs a check once for every width of step the processor can run, the
// widest first, and leaves the widest set afterwards.

#include <string>

#include "encoding/wide_steps.h"

inline std::string steps_name(WideSteps steps) {
    return steps == WideSteps::avx512 ? "avx512" : steps == WideSteps::sse ? "sse" : "none";
}

template <class Check>
void for_each_wide_steps(Check check) {
    for (WideSteps steps : {WideSteps::avx512, WideSteps::sse, WideSteps::none}) {
        if (steps > widest_steps_here) continue;
        wide_steps = steps;
        check(steps);
    }
    wide_steps = widest_steps_here;
}
