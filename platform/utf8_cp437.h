#pragma once
// Stand-in until the real converter lands: UTF-8 text to code page 437.

#include <string>
#include <string_view>

bool looks_like_utf8(std::string_view bytes);
std::string utf8_to_cp437(std::string_view utf8);
std::string cp437_to_utf8(std::string_view cp437);
