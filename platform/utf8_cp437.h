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

// What a text holds, for texts checked a block at a time: a block may be
// ASCII only while the whole text still has multi-byte sequences.
enum class Utf8Content { not_utf8, ascii_only, multi_byte };
Utf8Content utf8_content(std::string_view bytes);

// Converts valid UTF-8 to code-page-437 bytes: a character with a CP437 glyph becomes that code;
// typographic punctuation its ASCII form; other letters lose their accents where a decomposition
// gives an ASCII or CP437 base; anything else '?'. A leading byte-order mark is dropped.
std::string utf8_to_cp437(std::string_view utf8);

// Each CP437 byte as UTF-8 (the glyph the screen shows), for turning typed names back into paths.
std::string cp437_to_utf8(std::string_view cp437);

// The conversion of utf8_to_cp437 into `to`, which may be `from` itself: no
// character becomes more bytes than its UTF-8 form, so the result is never
// longer than the input and a loaded text converts where it lies. Returns
// the bytes written. A byte that does not start a valid sequence becomes "?".
size_t convert_utf8_to_cp437(const char* from, size_t size, char* to);

// What one code point becomes (possibly nothing), at most as many bytes as
// its UTF-8 form. Computed afresh on every call: slow, for checks.
std::string cp437_for_code_point(char32_t cp);
