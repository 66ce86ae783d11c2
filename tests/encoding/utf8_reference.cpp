/*
 * Provides slow ICU-based reference versions of UTF-8 detection and of UTF-8 to code page 437
 * conversion. It also has a harness that feeds text to a Utf8Stream piece by piece, the way a
 * loader does. stream_in_pieces owns its stream and carries the unconverted tail of each piece
 * into the next.
 */
#include "utf8_reference.h"

#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "encoding/utf8_cp437.h"

bool reference_looks_like_utf8(std::string_view bytes) {
    bool multi_byte = false;
    for (char c : bytes) multi_byte = multi_byte || static_cast<unsigned char>(c) >= 0x80;
    // A text with no byte at or above 0x80 is plain ASCII and counts as not UTF-8, even though it
    // is valid.
    if (!multi_byte) return false;
    // One UTF-16 unit per byte plus a terminator is always enough, because no UTF-8 sequence gives
    // more units than it has bytes.
    std::vector<UChar> units(bytes.size() + 1);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(units.data(), static_cast<int32_t>(units.size()), &length, bytes.data(),
                  static_cast<int32_t>(bytes.size()), &status);
    return U_SUCCESS(status);
}

std::string reference_utf8_to_cp437(std::string_view utf8) {
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    std::string out;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const auto cp = static_cast<char32_t>(text.char32At(i));
        // U+FEFF is dropped only at index 0; later it goes through cp437_for_code_point.
        if (i == 0 && cp == 0xFEFF) continue;
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else
            out += cp437_for_code_point(cp);
    }
    return out;
}

Streamed stream_in_pieces(std::string_view text, size_t piece) {
    Utf8Stream stream;
    Streamed result;
    std::string waiting;
    // at is clamped to the text size, so the last round has at == size and feeds only the waiting
    // bytes as an empty final piece.
    for (size_t at = 0; !stream.failed(); at = std::min(at + piece, text.size())) {
        const bool last = at == text.size();
        const std::string bytes = waiting + std::string(text.substr(at, piece));
        // Both blocks are the input's size, at least 1, so a write beyond the input length runs
        // off the block. grew records a piece that wrote more than it took.
        const size_t room = std::max<size_t>(bytes.size(), 1);
        std::unique_ptr<char[]> from(new char[room]), to(new char[room]);
        std::copy(bytes.begin(), bytes.end(), from.get());
        size_t written = 0;
        const size_t taken = stream.convert(from.get(), bytes.size(), to.get(), written, last);
        result.grew = result.grew || written > taken;
        result.out.append(to.get(), written);
        // With 2 bytes waiting, at = 10 and 5 bytes taken, 10 - 2 + 5 = 13 bytes of the text are
        // converted.
        result.taken = at - waiting.size() + taken;
        waiting = stream.failed() ? "" : bytes.substr(taken);
        result.longest_wait = std::max(result.longest_wait, waiting.size());
        if (last) break;
    }
    // Bytes still waiting after the last piece are a sequence cut short by the end of the text.
    result.failed = stream.failed() || !waiting.empty();
    result.multi_byte = stream.saw_multi_byte();
    return result;
}
