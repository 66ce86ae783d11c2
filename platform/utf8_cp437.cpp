#include "platform/utf8_cp437.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

struct Replacement {
    uint8_t stored = 0;  // its length plus one once worked out; 0 before
    char bytes[4] = {};
    size_t length() const { return stored - 1u; }
};

Replacement make_replacement(char32_t cp) {
    std::string s = cp437_for_code_point(cp);
    Replacement r{static_cast<uint8_t>(s.size() + 1), {}};
    std::memcpy(r.bytes, s.data(), s.size());
    return r;
}

// Each character is worked out once, on first sight: a text holds few
// different ones, and working one out through ICU costs microseconds. All
// zeros to start with, so the table costs nothing until it is used.
Replacement basic_replacements[0x10000];

__attribute__((noinline)) const Replacement& work_out_replacement(char32_t cp) {
    if (cp < 0x10000) return basic_replacements[cp] = make_replacement(cp);
    static std::unordered_map<char32_t, Replacement> supplementary;
    auto found = supplementary.find(cp);
    if (found == supplementary.end()) found = supplementary.emplace(cp, make_replacement(cp)).first;
    return found->second;
}

const Replacement& replacement_for(char32_t cp) {
    const Replacement& known = basic_replacements[cp & 0xFFFF];
    if (cp < 0x10000 && known.stored) return known;
    return work_out_replacement(cp);
}

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// ---------------------------------------------------------------- decoding without branches

// What a sequence of each length takes from its first byte, how far its
// assembled bits shift down, which bytes after the first must be
// continuations, and its lowest code point (below it, an overlong form).
// Length 0 stands for a byte that starts no sequence.
struct SequenceShape {
    uint32_t lead_bits, shift, tails, lowest;
};
constexpr SequenceShape sequence_shapes[5] = {
    {0x00, 0, 0, UINT32_MAX},     {0x7F, 18, 0, 0}, {0x1F, 12, 0xC0, 0x80}, {0x0F, 6, 0xC0C0, 0x800},
    {0x07, 0, 0xC0C0C0, 0x10000},
};

constexpr std::array<uint8_t, 256> make_sequence_lengths() {
    std::array<uint8_t, 256> lengths{};
    for (unsigned b = 0; b < 256; ++b)
        lengths[b] = b < 0x80 ? 1 : b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
    return lengths;
}
constexpr std::array<uint8_t, 256> sequence_lengths = make_sequence_lengths();

struct Decoded {
    char32_t cp;
    uint32_t length;
    bool valid;
};

// The character at `p`, which has four bytes to read: the answers of
// sequence_length and decode, worked out the same way for every length, so
// that a text mixing lengths costs no wrong guesses.
Decoded decode_any(const unsigned char* p) {
    const uint32_t b0 = p[0], b1 = p[1], b2 = p[2], b3 = p[3];
    const uint32_t length = sequence_lengths[b0];
    const SequenceShape& shape = sequence_shapes[length];
    const uint32_t bits = ((b0 & shape.lead_bits) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
    const char32_t cp = bits >> shape.shift;
    const uint32_t tails = ((b1 ^ 0x80) | ((b2 ^ 0x80) << 8) | ((b3 ^ 0x80) << 16)) & shape.tails;
    const bool valid = tails == 0 && cp >= shape.lowest && cp <= 0x10FFFF && cp - 0xD800 >= 0x800;
    return {cp, length, valid};
}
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

namespace {
// True when `bytes` is valid UTF-8; `multi_byte` tells whether it holds
// anything beyond ASCII.
bool valid_utf8(std::string_view bytes, bool& multi_byte) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    multi_byte = false;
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
        if (length == 0) return false;
        multi_byte = true;
        i += length;
    }
    return true;
}
}  // namespace

bool looks_like_utf8(std::string_view bytes) {
    bool multi_byte = false;
    return valid_utf8(bytes, multi_byte) && multi_byte;
}

namespace {
#ifdef __SSE2__
void copy_64(const unsigned char* from, char* to) {
    const auto* in = reinterpret_cast<const __m128i*>(from);
    auto* out = reinterpret_cast<__m128i*>(to);
    __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1), c = _mm_loadu_si128(in + 2),
            d = _mm_loadu_si128(in + 3);
    _mm_storeu_si128(out, a);
    _mm_storeu_si128(out + 1, b);
    _mm_storeu_si128(out + 2, c);
    _mm_storeu_si128(out + 3, d);
}

struct WindowMasks {
    uint64_t beyond_ascii;  // bytes 0x80 and up
    uint64_t leads;         // bytes 0xC0 and up: where a sequence may start
};

WindowMasks window_masks(const unsigned char* p) {
    WindowMasks masks{0, 0};
    // Signed, the bytes 0xC0 to 0xFF are the negative ones above 0xBF's -65.
    const __m128i continuation_top = _mm_set1_epi8(static_cast<char>(0xBF));
    for (int k = 0; k < 4; ++k) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + k);
        uint64_t high = static_cast<unsigned>(_mm_movemask_epi8(v));
        uint64_t leads = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(v, continuation_top))) & high;
        masks.beyond_ascii |= high << (16 * k);
        masks.leads |= leads << (16 * k);
    }
    return masks;
}

uint64_t below(unsigned bit) { return bit >= 64 ? ~uint64_t{0} : (uint64_t{1} << bit) - 1; }
#endif

// Converts from p[i] on into to[o] on while the bytes are valid UTF-8 with
// every sequence whole; stops at the first byte that starts none (or at n).
// `to` has room for n bytes and lies apart from `p`: the output never gets
// ahead of the input, so every store below, even one wider than what it
// keeps, stays within the n bytes. This runs over every byte of a text as it
// loads, hence the wide steps and the fixed-size stores.
void convert_valid_run(const unsigned char* p, size_t n, char* to, size_t& read, size_t& written, bool& multi_byte) {
    // Kept in locals: stores through `to` could otherwise alias them.
    size_t i = read, o = written;
    bool beyond_ascii = false;
#ifdef __SSE2__
    // 64 bytes a window. The sequences in a window are found from its masks,
    // not one after another, so the work on each can overlap the next; the
    // ASCII between them is copied 64 bytes at a time whatever its length,
    // the surplus overwritten by what follows. In a text with a few accents
    // or quotes a line, branches on where the ASCII ends and how long a
    // sequence is would be guessed wrong often enough to cost more than all
    // the rest. Whatever the masks cannot vouch for (a stray continuation
    // byte, a byte that starts no sequence) is left to the exact loop below.
    // 128 bytes are there to read while a window is worked.
    while (n - i >= 128) {
        const WindowMasks masks = window_masks(p + i);
        if (!masks.beyond_ascii) {
            copy_64(p + i, to + o);
            i += 64;
            o += 64;
            continue;
        }
        const size_t window_o = o;
        uint64_t leads = masks.leads, covered = 0;
        unsigned run = 0, stop = 64;
        bool no_sequence = false;
        while (leads) {
            const unsigned at = static_cast<unsigned>(__builtin_ctzll(leads));
            leads &= leads - 1;
            copy_64(p + i + run, to + o);
            o += at - run;
            const Decoded d = decode_any(p + i + at);
            if (!d.valid || at + d.length > 64) {
                stop = at;  // no sequence, or one the next window takes whole
                no_sequence = !d.valid;
                break;
            }
            const Replacement& r = replacement_for(d.cp);
            std::memcpy(to + o, r.bytes, sizeof r.bytes);
            o += r.length();
            covered |= below(d.length) << at;
            run = at + d.length;
        }
        if (stop == 64) {
            copy_64(p + i + run, to + o);
            o += 64 - run;
        }
        if ((masks.beyond_ascii & below(stop)) != covered) {
            o = window_o;  // a continuation byte that no sequence claims
            break;
        }
        beyond_ascii = beyond_ascii || covered;
        i += stop;
        if (no_sequence) break;
    }
#endif
    while (i < n) {
#ifdef __SSE2__
        if (n - i >= 16) {
            __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + o), block);
            unsigned high = static_cast<unsigned>(_mm_movemask_epi8(block));
            size_t ascii = high ? static_cast<size_t>(__builtin_ctz(high)) : 16;
            i += ascii;
            o += ascii;
            if (ascii == 16) continue;
        }
#endif
        if (p[i] < 0x80) {
            to[o++] = static_cast<char>(p[i++]);
            continue;
        }
        size_t length = sequence_length(p + i, n - i);
        if (length == 0) break;
        beyond_ascii = true;
        const Replacement& r = replacement_for(decode(p + i, length));
        std::memcpy(to + o, r.bytes, n - i >= sizeof r.bytes ? sizeof r.bytes : r.length());
        o += r.length();
        i += length;
    }
    read = i;
    written = o;
    multi_byte = multi_byte || beyond_ascii;
}

constexpr size_t longest_sequence = 4;
}  // namespace

size_t Utf8Stream::convert(const char* from, size_t size, char* to, size_t& written) {
    if (failed_) return 0;
    size_t i = 0, o = 0;
    if (at_start_) {
        const std::string_view piece(from, size);
        // A piece too short to tell whether the text starts with a mark waits for the next.
        if (piece.size() < byte_order_mark.size() && byte_order_mark.starts_with(piece)) return 0;
        at_start_ = false;
        if (piece.starts_with(byte_order_mark)) {
            i = byte_order_mark.size();
            multi_byte_ = true;
        }
    }
    convert_valid_run(reinterpret_cast<const unsigned char*>(from), size, to, i, o, multi_byte_);
    // Stopped with a whole sequence's room left: that byte is no UTF-8.
    if (size - i >= longest_sequence) failed_ = true;
    written += o;
    return i;
}

std::string utf8_to_cp437(std::string_view utf8) {
    std::string out(utf8.size(), '\0');
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t i = utf8.starts_with(byte_order_mark) ? byte_order_mark.size() : 0, o = 0;
    for (bool multi_byte = false;;) {
        convert_valid_run(p, utf8.size(), out.data(), i, o, multi_byte);
        if (i == utf8.size()) break;
        out[o++] = '?';  // a byte that starts no valid sequence
        ++i;
    }
    out.resize(o);
    return out;
}

std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
    return out;
}
