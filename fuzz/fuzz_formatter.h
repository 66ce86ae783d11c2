#pragma once
// The contract between a formatter's passes: the fill pass writes exactly
// the counted bytes and a NUL into a block of exactly size + 1 bytes, none of
// them a NUL, and counts 1 plus the line feeds it wrote.

#include <algorithm>
#include <string>

#include "fuzz_checks.h"
#include "text/text_formats.h"
#include "text/text_loading.h"

inline std::string run_both_passes(uint32_t (*format)(const char*, char*, int32_t*), const char* source) {
    uint32_t size = format(source, nullptr, nullptr);
    fuzz_check(size != text_too_large, "a short text is never too large");
    std::unique_ptr<char[]> target(new char[size + 1]);
    int32_t lines = -1;
    uint32_t written = format(source, target.get(), &lines);
    fuzz_check(written == size, "the fill pass writes the counted size");
    fuzz_check(target[size] == '\0', "the fill pass ends the text with a NUL");
    fuzz_check(std::strlen(target.get()) == size, "no NUL inside the formatted text");
    std::string text(target.get(), size);
    fuzz_check(lines == 1 + std::count(text.begin(), text.end(), '\n'), "line count is 1 plus the line feeds");
    return text;
}
