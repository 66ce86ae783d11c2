#pragma once
// Runs a formatter's two passes the way the loaders do and checks the
// contract between them: the fill pass writes exactly the counted bytes and
// a NUL, and nothing after.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/text_loading.h"

struct Formatted {
    std::string text;
    uint32_t size = 0;
    int32_t lines = 0;
};

using Formatter = uint32_t (*)(const char*, char*, int32_t*);

inline Formatted run_formatter(Formatter format, const std::string& source) {
    Formatted result;
    result.size = format(source.c_str(), nullptr, nullptr);
    constexpr size_t guard = 16;
    std::vector<char> target(result.size + 1 + guard, '\x5A');
    uint32_t written = format(source.c_str(), target.data(), &result.lines);
    EXPECT_EQ(written, result.size) << "fill pass and counting pass disagree";
    EXPECT_EQ(target[result.size], '\0');
    for (size_t i = result.size + 1; i < target.size(); ++i)
        EXPECT_EQ(target[i], '\x5A') << "written past the counted size at " << i;
    result.text.assign(target.data(), result.size);
    return result;
}

inline std::string spaces(size_t n) { return std::string(n, ' '); }
