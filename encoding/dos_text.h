#pragma once
// Texts in DOS form, as the program reads every text: a carriage return is
// no part of the text, and a Ctrl-Z byte ends it.

#include <cstddef>

constexpr char dos_end_of_text = 0x1A;  // Ctrl-Z

struct DosTextCopy {
    size_t read = 0;     // bytes taken from the source, the Ctrl-Z included
    size_t written = 0;  // bytes of text written
    bool ended = false;  // a Ctrl-Z was read: nothing after it is text
};

// Copies the text of from[0, available) into to[0, room) until either side
// is used up or a Ctrl-Z ends the text, leaving the carriage returns out.
DosTextCopy copy_dos_text(const char* from, size_t available, char* to, size_t room);
