#pragma once
// What the fuzz targets share: the input as a NUL-terminated text in a block
// of exactly its size, so that reading past the NUL is caught, and a check
// that stops the run with a message.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

inline void fuzz_check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline std::unique_ptr<char[]> fuzz_text(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> text(new char[size + 1]);
    if (size) std::memcpy(text.get(), data, size);
    text[size] = '\0';
    return text;
}
