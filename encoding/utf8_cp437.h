#pragma once
// Texts and names written in UTF-8, shown with the code-page-437 glyphs the
// screen has. A text is taken as UTF-8 only when it could be nothing else:
// valid UTF-8 with at least one multi-byte sequence. Every other text is
// code-page-437 bytes as it always was.

#include <cstddef>
#include <string>
#include <string_view>

// True when `bytes` is valid UTF-8 and holds at least one multi-byte sequence.
bool looks_like_utf8(std::string_view bytes);

// Converts valid UTF-8 to code-page-437 bytes: a character with a CP437 glyph becomes that code;
// typographic punctuation its ASCII form; other letters lose their accents where a decomposition
// gives an ASCII or CP437 base; anything else '?'. A leading byte-order mark is dropped.
std::string utf8_to_cp437(std::string_view utf8);

// The one mapping from a character to code page 437, as utf8_to_cp437 uses
// it: the bytes `cp` becomes (possibly none). Worked out once per character.
std::string_view cp437_for(char32_t cp);

// The single printable code-page-437 character that a typed `cp` gives, or
// -1 when it gives none, several or only a stand-in '?': what both backends
// make of a key that types a character beyond ASCII.
int cp437_key_for(char32_t cp);

// Pasted UTF-8 in code page 437: each valid character mapped as a text's
// would be, bytes that start no valid sequence and control characters left
// out. A paste may be cut or broken anywhere, so nothing stops it.
std::string typed_utf8_to_cp437(std::string_view bytes);

// Each CP437 byte as UTF-8 (the glyph the screen shows), for turning typed names back into paths.
std::string cp437_to_utf8(std::string_view cp437);

// A text converted while it is read, one piece after another, by a reader
// that cannot know yet whether the text is UTF-8. Pieces are converted as
// utf8_to_cp437 would convert the whole text (a leading byte-order mark
// dropped) for as long as everything so far is valid UTF-8. The first byte
// that starts no valid sequence stops it for good: failed() turns true and
// nothing from that byte on is taken. Up to then, ASCII comes out as it went
// in, so a reader that has seen no multi-byte sequence can go on with the
// bytes as they are; one that has must start again from the text's bytes.
class Utf8Stream {
public:
    // Converts `from` into `to`, which has room for `size` bytes and lies
    // apart from `from`. Returns the bytes taken and adds the bytes written
    // (never more) to `written`. Bytes not taken go in front of the next
    // piece: the end of a piece (under 128 bytes) may wait for what follows,
    // to be converted with it in wider steps. The `last` piece is converted
    // to its end, but for bytes that begin a sequence the text cuts off: left
    // over, they are no UTF-8.
    size_t convert(const char* from, size_t size, char* to, size_t& written, bool last);
    bool failed() const { return failed_; }
    bool saw_multi_byte() const { return multi_byte_; }

private:
    bool at_start_ = true;
    bool failed_ = false;
    bool multi_byte_ = false;
};

// What one code point becomes (possibly nothing), at most as many bytes as
// its UTF-8 form. Computed afresh on every call: slow, for checks.
std::string cp437_for_code_point(char32_t cp);
