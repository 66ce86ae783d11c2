#include "encoding/utf8_cp437_icu.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "encoding/cp437.h"

// The decisions ICU makes (decompositions, transliteration of letters that
// have none) for characters the code page has no glyph for. Built as a
// module of its own, loaded on the first such character, so that a program
// that never meets one never loads ICU.

namespace {
// A code for a character inside a decomposition: printable ASCII or a glyph
// above it.
std::optional<char> printable_code(UChar32 c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
    int code = unicode_to_cp437(static_cast<char32_t>(c));
    if (code < 0x7F) return std::nullopt;
    return static_cast<char>(code);
}

std::optional<std::string> as_cp437(const icu::UnicodeString& s) {
    if (s.isEmpty()) return std::nullopt;
    std::string out;
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
        std::optional<char> code = printable_code(s.char32At(i));
        if (!code) return std::nullopt;
        out += *code;
    }
    return out;
}

bool is_mark(UChar32 c) {
    int8_t type = u_charType(c);
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

icu::UnicodeString without_marks(const icu::UnicodeString& s) {
    icu::UnicodeString kept;
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1))
        if (!is_mark(s.char32At(i))) kept.append(s.char32At(i));
    return kept;
}

struct Normalizers {
    const icu::Normalizer2* nfd = nullptr;
    const icu::Normalizer2* nfc = nullptr;
    const icu::Normalizer2* nfkd = nullptr;
    icu::Transliterator* latin_ascii = nullptr;  // none when ICU lacks the rule
};

const Normalizers& normalizers() {
    static const Normalizers n = [] {
        Normalizers made;
        UErrorCode status = U_ZERO_ERROR;
        made.nfd = icu::Normalizer2::getNFDInstance(status);
        made.nfc = icu::Normalizer2::getNFCInstance(status);
        made.nfkd = icu::Normalizer2::getNFKDInstance(status);
        if (U_FAILURE(status)) made = Normalizers{};
        UErrorCode translit_status = U_ZERO_ERROR;
        made.latin_ascii = icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, translit_status);
        if (U_FAILURE(translit_status)) made.latin_ascii = nullptr;
        return made;
    }();
    return n;
}

// A letter without its accents. Marks come off one at a time from the end,
// so that a letter with two keeps the one the code page has (u with
// diaeresis and acute: the u with diaeresis). Then compatibility forms
// (ligatures, full-width letters) without any marks; last, letters that have
// no decomposition at all (L with stroke) through Latin transliteration.
std::optional<std::string> without_accents(char32_t cp) {
    const Normalizers& n = normalizers();
    if (!n.nfd) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString original(static_cast<UChar32>(cp));
    icu::UnicodeString s = n.nfd->normalize(original, status);
    while (U_SUCCESS(status) && s.length() > 0 && is_mark(s.char32At(s.length() - 1))) {
        s.truncate(s.moveIndex32(s.length(), -1));
        if (auto r = as_cp437(n.nfc->normalize(s, status))) return r;
    }
    status = U_ZERO_ERROR;
    icu::UnicodeString compatible = without_marks(n.nfkd->normalize(original, status));
    if (U_SUCCESS(status) && compatible != original)
        if (auto r = as_cp437(n.nfc->normalize(compatible, status)); r && U_SUCCESS(status)) return r;
    if (n.latin_ascii) {
        icu::UnicodeString t = original;
        n.latin_ascii->transliterate(t);
        if (t != original) return as_cp437(t);
    }
    return std::nullopt;
}

size_t utf8_length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

std::string cp437_by_icu(char32_t cp) {
    if (u_isalpha(static_cast<UChar32>(cp)))
        if (std::optional<std::string> base = without_accents(cp); base && base->size() <= utf8_length(cp))
            return *base;
    // A combining mark takes no cell of its own: the letter before it shows.
    if (is_mark(static_cast<UChar32>(cp))) return "";
    return "?";
}
}  // namespace

extern "C" __attribute__((visibility("default"))) size_t lorivane_icu_cp437_for(char32_t cp, char* out, size_t room) {
    const std::string bytes = cp437_by_icu(cp);
    const size_t length = bytes.size() < room ? bytes.size() : room;
    std::memcpy(out, bytes.data(), length);
    return length;
}
