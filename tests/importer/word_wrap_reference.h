#pragma once
// The word wrapper written the obvious way, slowly: split into words, then
// fill lines one word at a time. The real wrapper is checked against it.

#include <cstddef>
#include <string>
#include <string_view>

std::string wrap_words_reference(std::string_view text, size_t width);
