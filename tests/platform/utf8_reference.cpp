/*
 * Implements the reference reader with ICU. One function decides whether bytes are valid UTF-8
 * holding at least one non-ASCII byte. The other decodes code point by code point into code page
 * 437 bytes.
 */
#include "utf8_reference.h"

#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <vector>

#include "platform/utf8_cp437.h"

bool reference_looks_like_utf8(std::string_view bytes) {
    bool multi_byte = false;
    for (char c : bytes) multi_byte = multi_byte || static_cast<unsigned char>(c) >= 0x80;
    // Pure ASCII is reported false, so it is never taken for UTF-8.
    if (!multi_byte) return false;
    // A UTF-8 byte never yields more than one UTF-16 unit, so size+1 fits the result and its
    // terminator. Ill-formed input makes u_strFromUTF8 set a failure status.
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
    // moveIndex32 steps over a surrogate pair as one code point.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const auto cp = static_cast<char32_t>(text.char32At(i));
        // A byte order mark is dropped only at the very start; anywhere else it goes through the
        // mapping.
        if (i == 0 && cp == 0xFEFF) continue;
        if (cp < 0x80)
            out += static_cast<char>(cp);
        else
            out += cp437_for_code_point(cp);
    }
    return out;
}
