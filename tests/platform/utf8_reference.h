#pragma once
// The UTF-8 reader done the slow, obvious way: ICU decides what is valid
// UTF-8 and decodes it, and each code point is mapped on its own. The fast
// reader is checked against it in the tests and under the fuzzer.

#include <string>
#include <string_view>

bool reference_looks_like_utf8(std::string_view bytes);

// Pre: reference_looks_like_utf8 or plain ASCII.
std::string reference_utf8_to_cp437(std::string_view utf8);
