#pragma once
// The UTF-8 reader done the slow, obvious way: ICU decides what is valid
// UTF-8 and decodes it, and each code point is mapped on its own. The fast
// reader is checked against it in the tests and under the fuzzer.

#include <cstddef>
#include <string>
#include <string_view>

bool reference_looks_like_utf8(std::string_view bytes);

// Pre: reference_looks_like_utf8 or plain ASCII.
std::string reference_utf8_to_cp437(std::string_view utf8);

// A text fed to a Utf8Stream in pieces of `piece` bytes, as the loader feeds
// it: what a piece leaves unconverted goes in front of the next, and an
// empty last piece ends the text. Each piece lies in a block of exactly its
// size, so that reading past it is caught.
struct Streamed {
    std::string out;
    size_t taken = 0;         // bytes of the text converted
    size_t longest_wait = 0;  // the most bytes a piece left for the next
    bool failed = false;      // stopped at a byte that is no UTF-8, or left bytes over at the end
    bool multi_byte = false;
    bool grew = false;  // a piece wrote more bytes than it took
};
Streamed stream_in_pieces(std::string_view text, size_t piece);
