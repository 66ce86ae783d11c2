#pragma once
// Names and fragments of a source as they may appear in a message: a file
// name or an EPUB member can hold any byte, and the terminal must never
// receive a control sequence from one.

#include <string>
#include <string_view>

// `text` with every C0 control, DEL, C1 control (as UTF-8 or as a lone
// byte) and every byte that starts no valid UTF-8 sequence written as
// "\xHH"; a backslash itself stays as it is.
std::string shown(std::string_view text);
