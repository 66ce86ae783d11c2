#include "platform/utf8_cp437.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/cp437.h"

// The per-character decisions (decompositions, transliteration of letters
// that have none) come from ICU; the scanning and decoding are hand-written
// because they run over every byte of a 50 MB text inside the load's time
// budget, and the output must be written in place.

namespace {
// ---------------------------------------------------------------- mapping

struct Typographic {
    char32_t cp;
    const char* ascii;  // "" drops the character
};

// Punctuation that word processors and web pages put in place of plain
// ASCII, and characters that take no room on the line.
constexpr Typographic typographic_table[] = {
    {0x2018, "'"},  {0x2019, "'"},  {0x201A, "'"},  {0x201B, "'"},   {0x2032, "'"}, {0x201C, "\""}, {0x201D, "\""},
    {0x201E, "\""}, {0x201F, "\""}, {0x2033, "\""}, {0x2010, "-"},   {0x2011, "-"}, {0x2012, "-"},  {0x2013, "-"},
    {0x2014, "-"},  {0x2015, "-"},  {0x2212, "-"},  {0x2026, "..."}, {0x00A0, " "}, {0x2007, " "},  {0x202F, " "},
    {0x2000, " "},  {0x2001, " "},  {0x2002, " "},  {0x2003, " "},   {0x2004, " "}, {0x2005, " "},  {0x2006, " "},
    {0x2008, " "},  {0x2009, " "},  {0x200A, " "},  {0x00AD, ""},    {0x200B, ""},  {0x200C, ""},   {0x200D, ""},
    {0x2060, ""},   {0xFEFF, ""},
};

const Typographic* typographic(char32_t cp) {
    for (const Typographic& t : typographic_table)
        if (t.cp == cp) return &t;
    return nullptr;
}

// Codes that the loaders give a meaning (end of text, tab, line end, Ctrl-Z):
// a character whose glyph sits there must not turn into that byte.
bool is_reserved_code(int code) { return code == 0x00 || code == 0x09 || code == 0x0A || code == 0x0D || code == 0x1A; }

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

// ---------------------------------------------------------------- decoding

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the valid sequence at `p` (`n` bytes available), or 0.
size_t sequence_length(const unsigned char* p, size_t n) {
    unsigned char b = p[0];
    if (b < 0x80) return 1;
    if (b < 0xC2) return 0;  // a continuation byte, or an overlong two-byte form
    if (b < 0xE0) return n >= 2 && is_continuation(p[1]) ? 2 : 0;
    if (b < 0xF0) {
        if (n < 3 || !is_continuation(p[1]) || !is_continuation(p[2])) return 0;
        if (b == 0xE0 && p[1] < 0xA0) return 0;   // overlong
        if (b == 0xED && p[1] >= 0xA0) return 0;  // a surrogate
        return 3;
    }
    if (b < 0xF5) {
        if (n < 4 || !is_continuation(p[1]) || !is_continuation(p[2]) || !is_continuation(p[3])) return 0;
        if (b == 0xF0 && p[1] < 0x90) return 0;   // overlong
        if (b == 0xF4 && p[1] >= 0x90) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

// Pre: the `length` bytes at `p` are a valid sequence.
char32_t decode(const unsigned char* p, size_t length) {
    switch (length) {
    case 1: return p[0];
    case 2: return (char32_t{p[0] & 0x1Fu} << 6) | (p[1] & 0x3Fu);
    case 3: return (char32_t{p[0] & 0x0Fu} << 12) | (char32_t{p[1] & 0x3Fu} << 6) | (p[2] & 0x3Fu);
    default:
        return (char32_t{p[0] & 0x07u} << 18) | (char32_t{p[1] & 0x3Fu} << 12) | (char32_t{p[2] & 0x3Fu} << 6) |
               (p[3] & 0x3Fu);
    }
}

// Eight bytes at a time while they are all ASCII, as most of a real text is.
constexpr uint64_t high_bits = 0x8080808080808080u;

uint64_t load_word(const unsigned char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The ASCII bytes at the start of a word whose high bits are `high`
// (not 0): on a little-endian machine, the lowest set bit tells.
size_t leading_ascii(uint64_t high) {
    if constexpr (std::endian::native == std::endian::little) return static_cast<size_t>(__builtin_ctzll(high)) / 8;
    return 0;
}

// ---------------------------------------------------------------- cache

constexpr uint8_t not_known = 0xFF;

struct Replacement {
    uint8_t length = not_known;  // 0 to 4 once worked out
    char bytes[4] = {};
};

Replacement make_replacement(char32_t cp) {
    std::string s = cp437_for_code_point(cp);
    Replacement r{static_cast<uint8_t>(s.size()), {}};
    std::memcpy(r.bytes, s.data(), s.size());
    return r;
}

// Each character is worked out once, on first sight: a text holds few
// different ones, and working one out through ICU costs microseconds.
struct ReplacementCache {
    Replacement basic[0x10000];
    std::unordered_map<char32_t, Replacement> supplementary;
};

ReplacementCache* replacement_cache = nullptr;  // made on the first UTF-8 text

const Replacement& replacement_for(char32_t cp) {
    if (!replacement_cache) replacement_cache = new ReplacementCache;
    ReplacementCache* cache = replacement_cache;
    if (cp < 0x10000) {
        if (cache->basic[cp].length == not_known) cache->basic[cp] = make_replacement(cp);
        return cache->basic[cp];
    }
    auto found = cache->supplementary.find(cp);
    if (found == cache->supplementary.end()) found = cache->supplementary.emplace(cp, make_replacement(cp)).first;
    return found->second;
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
}  // namespace

std::string cp437_for_code_point(char32_t cp) {
    if (const Typographic* t = typographic(cp)) return t->ascii;
    int code = unicode_to_cp437(cp);
    if (code >= 0 && !is_reserved_code(code)) return std::string(1, static_cast<char>(code));
    if (u_isalpha(static_cast<UChar32>(cp)))
        if (std::optional<std::string> base = without_accents(cp); base && base->size() <= utf8_length(cp))
            return *base;
    // A combining mark takes no cell of its own: the letter before it shows.
    if (is_mark(static_cast<UChar32>(cp))) return "";
    return "?";
}

Utf8Content utf8_content(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    bool multi_byte = false;
    for (size_t i = 0; i < n;) {
        // Long ASCII runs, a whole text's worth in a plain file, 32 bytes a step.
        if (n - i >= 32 &&
            !((load_word(p + i) | load_word(p + i + 8) | load_word(p + i + 16) | load_word(p + i + 24)) & high_bits)) {
            i += 32;
            continue;
        }
        if (n - i >= 8) {
            uint64_t high = load_word(p + i) & high_bits;
            if (!high) {
                i += 8;
                continue;
            }
            i += leading_ascii(high);
        }
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        size_t length = sequence_length(p + i, n - i);
        if (length == 0) return Utf8Content::not_utf8;
        multi_byte = true;
        i += length;
    }
    return multi_byte ? Utf8Content::multi_byte : Utf8Content::ascii_only;
}

bool looks_like_utf8(std::string_view bytes) { return utf8_content(bytes) == Utf8Content::multi_byte; }

// In place, `to` trails `from`: a whole word is loaded before it is stored,
// and a replacement is never longer than the sequence it replaces, so no
// byte is overwritten before it is read. A word whose ASCII start alone is
// wanted is stored whole only where its tail lands on bytes already read.
size_t convert_utf8_to_cp437(const char* from, size_t size, char* to) {
    const auto* p = reinterpret_cast<const unsigned char*>(from);
    const bool in_place = to == from;
    size_t i = 0, out = 0;
    if (std::string_view(from, size).starts_with(byte_order_mark)) i = byte_order_mark.size();
    while (i < size) {
        if (size - i >= 8) {
            uint64_t word = load_word(p + i);
            uint64_t high = word & high_bits;
            size_t ascii = high ? leading_ascii(high) : 8;
            if (ascii == 8 || !in_place || i - out >= 8) {
                std::memcpy(to + out, &word, 8);
                i += ascii;
                out += ascii;
                if (ascii == 8) continue;
            }
        }
        if (p[i] < 0x80) {
            to[out++] = static_cast<char>(p[i++]);
            continue;
        }
        size_t length = sequence_length(p + i, size - i);
        if (length == 0) {
            to[out++] = '?';
            ++i;
            continue;
        }
        const Replacement& r = replacement_for(decode(p + i, length));
        std::memcpy(to + out, r.bytes, r.length);
        out += r.length;
        i += length;
    }
    return out;
}

std::string utf8_to_cp437(std::string_view utf8) {
    std::string out(utf8.size(), '\0');
    out.resize(convert_utf8_to_cp437(utf8.data(), utf8.size(), out.data()));
    return out;
}

std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
    return out;
}
