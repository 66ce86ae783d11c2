#pragma once
// The magazine formatter written the direct way: every "^C" and "^R" measures
// the rest of its line by formatting it again. Exponential in the number of
// such codes on a line; for checking the real formatter on small inputs.

#include <cstdint>
#include <string>

struct ReferenceText {
    std::string text;
    int64_t lines = 1;
};

ReferenceText reference_magazine_text(const char* source);
