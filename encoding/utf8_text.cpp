#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "encoding/kernels/byte_kernels.h"
#include "encoding/utf8.h"
#include "encoding/utf8_cp437.h"

// Checking and converting whole texts. Hand-written, because it runs over
// every byte of a text as it loads, and a 50 MB text loads in the time the
// system takes to count its lines a few times over. What each character
// becomes is asked of cp437_for_code_point once per character.

namespace {
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr size_t longest_sequence = utf8_longest_sequence;

// ---------------------------------------------------------------- replacements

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

// ---------------------------------------------------------------- 64-byte windows

constexpr size_t window = utf8_window;

// A copy of fixed size, which the compiler turns into a few wide moves.
void copy_window(const unsigned char* from, char* to) { std::memcpy(to, from, window); }

// The sequences the windows met lately, by their bytes: a text repeats the
// few it has, and one found here is known valid and needs no decoding. A
// key is the sequence's bytes, the first in the lowest; 0 is none.
struct SeenSequence {
    uint32_t key = 0;
    char bytes[4] = {};
    uint32_t length = 0;  // of the replacement
};
SeenSequence seen_sequences[1024];
constexpr uint32_t key_masks[5] = {0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF};

SeenSequence& seen_slot(uint32_t key) { return seen_sequences[(key * 0x9E3779B1u) >> 22]; }

// Looks the sequence at `p` (four bytes to read) up, working it out when it
// was not seen lately. False when it is not valid.
bool look_up(const unsigned char* p, uint32_t length, const SeenSequence*& found) {
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    const uint32_t key = word & key_masks[length];
    SeenSequence& seen = seen_slot(key);
    found = &seen;
    if (seen.key == key && key != 0) return true;
    if (length == 0 || utf8_sequence_length(p, longest_sequence) != length) return false;
    const Replacement& r = replacement_for(utf8_decode(p, length));
    seen.key = key;
    std::memcpy(seen.bytes, r.bytes, sizeof r.bytes);
    seen.length = static_cast<uint32_t>(r.length());
    return true;
}

uint64_t below(size_t bit) { return bit >= 64 ? ~uint64_t{0} : (uint64_t{1} << bit) - 1; }

struct WindowEnd {
    size_t stop;   // the bytes of the window taken
    bool suspect;  // it stopped where the exact loop must look
};

// Converts the window at `p` (128 bytes to read) into `to` + `o`. Its
// sequences are found from its masks, not one after another, so the work on
// each can overlap the next; the ASCII between them is copied a window at a
// time whatever its length, the surplus overwritten by what follows. In a
// text with a few accents or quotes a line, branches on where the ASCII
// ends and how long a sequence is would be guessed wrong often enough to
// cost more than all the rest. A sequence that runs past the window is left
// to the next one. What the masks cannot vouch for (a stray continuation
// byte, a byte that starts no valid sequence) is left to the exact loop,
// the window's output undone.
WindowEnd convert_window(const ByteKernels& kernels, const unsigned char* p, char* to, size_t& o, bool& beyond_ascii) {
    const Utf8WindowMasks masks = kernels.utf8_window_masks(p);
    const size_t start_o = o;
    uint64_t leads = masks.leads, covered = 0;
    size_t run = 0;
    // Every byte beyond ASCII before `stop` must belong to a sequence taken.
    auto end_at = [&](size_t stop, bool suspect) -> WindowEnd {
        if ((masks.beyond_ascii & below(stop)) != covered) {
            o = start_o;  // a continuation byte that no sequence claims
            return {0, true};
        }
        beyond_ascii = beyond_ascii || covered;
        return {stop, suspect};
    };
    while (leads) {
        const size_t at = static_cast<size_t>(__builtin_ctzll(leads));
        leads &= leads - 1;
        copy_window(p + run, to + o);
        o += at - run;
        const uint32_t length = utf8_lengths_from_first_byte[p[at]];
        if (at + length > window) return end_at(at, false);
        const SeenSequence* seen = nullptr;
        if (!look_up(p + at, length, seen)) return end_at(at, true);
        std::memcpy(to + o, seen->bytes, sizeof seen->bytes);
        o += seen->length;
        covered |= ((uint64_t{1} << length) - 1) << at;
        run = at + length;
    }
    copy_window(p + run, to + o);
    o += window - run;
    return end_at(window, false);
}

// Converts from p[i] on into to[o] on while the bytes are valid UTF-8 with
// every sequence whole; stops at the first byte that starts none (or at n),
// and then says so. Unless `to_the_end`, the last bytes, fewer than a window
// needs, may be left for the caller to bring again with more behind them.
// `to` has room for n bytes and lies apart from `p`: the output never gets
// ahead of the input, so every store, even one wider than what it keeps,
// stays within the n bytes.
bool convert_valid_run(const unsigned char* p, size_t n, char* to, size_t& read, size_t& written, bool& multi_byte,
                       bool to_the_end) {
    // Kept in locals: stores through `to` could otherwise alias them.
    size_t i = read, o = written;
    bool beyond_ascii = false, suspect = false, stopped = false;
    const ByteKernels& kernels = byte_kernels();
    while (n - i >= 2 * window && !suspect) {
        WindowEnd end = convert_window(kernels, p + i, to, o, beyond_ascii);
        i += end.stop;
        suspect = end.suspect;
    }
    while (i < n && (to_the_end || suspect)) {
        const size_t ascii = kernels.ascii_run(p + i, n - i);
        std::memcpy(to + o, p + i, ascii);
        i += ascii;
        o += ascii;
        if (i == n) break;
        const Utf8Char c = utf8_next(p + i, n - i);
        if (c.status != Utf8Status::valid) {
            stopped = true;
            break;
        }
        beyond_ascii = true;
        const Replacement& r = replacement_for(c.code_point);
        std::memcpy(to + o, r.bytes, n - i >= sizeof r.bytes ? sizeof r.bytes : r.length());
        o += r.length();
        i += c.length;
    }
    read = i;
    written = o;
    multi_byte = multi_byte || beyond_ascii;
    return stopped;
}
}  // namespace

std::string_view cp437_for(char32_t cp) {
    const Replacement& r = replacement_for(cp);
    return {r.bytes, r.length()};
}

int cp437_key_for(char32_t cp) {
    const std::string_view glyphs = cp437_for(cp);
    if (glyphs.size() != 1 || (glyphs == "?" && cp != '?')) return -1;
    const auto code = static_cast<unsigned char>(glyphs[0]);
    return code >= 0x20 && code != 0x7F ? code : -1;
}

std::string typed_utf8_to_cp437(std::string_view bytes) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = 0; i < bytes.size();) {
        const Utf8Char c = utf8_next(p + i, bytes.size() - i);
        if (c.status != Utf8Status::valid) {
            ++i;  // a byte that starts no whole, valid sequence: left out
            continue;
        }
        i += c.length;
        if (c.code_point < 0x20 || c.code_point == 0x7F) continue;  // control characters: no glyphs
        for (char glyph : cp437_for(c.code_point)) {
            const auto code = static_cast<unsigned char>(glyph);
            if (code >= 0x20 && code != 0x7F) out += glyph;
        }
    }
    return out;
}

bool looks_like_utf8(std::string_view bytes) {
    // Converted a piece at a time into scratch space: only the verdict counts.
    Utf8Stream stream;
    char scratch[4096];
    for (size_t at = 0;;) {
        const size_t size = std::min(sizeof scratch, bytes.size() - at);
        const bool last = at + size == bytes.size();
        size_t written = 0;
        at += stream.convert(bytes.data() + at, size, scratch, written, last);
        if (stream.failed() || last) return !stream.failed() && at == bytes.size() && stream.saw_multi_byte();
    }
}

std::string utf8_to_cp437(std::string_view utf8) {
    std::string out(utf8.size(), '\0');
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t i = utf8.starts_with(byte_order_mark) ? byte_order_mark.size() : 0, o = 0;
    for (bool multi_byte = false;;) {
        convert_valid_run(p, utf8.size(), out.data(), i, o, multi_byte, true);
        if (i == utf8.size()) break;
        out[o++] = '?';  // a byte that starts no valid sequence
        ++i;
    }
    out.resize(o);
    return out;
}

size_t Utf8Stream::convert(const char* from, size_t size, char* to, size_t& written, bool last) {
    if (failed_) return 0;
    size_t i = 0, o = 0;
    if (at_start_) {
        const std::string_view piece(from, size);
        // A piece too short to tell whether the text starts with a mark waits for the next.
        if (!last && piece.size() < byte_order_mark.size() && byte_order_mark.starts_with(piece)) return 0;
        at_start_ = false;
        if (piece.starts_with(byte_order_mark)) {
            i = byte_order_mark.size();
            multi_byte_ = true;
        }
    }
    const auto* p = reinterpret_cast<const unsigned char*>(from);
    const bool stopped = convert_valid_run(p, size, to, i, o, multi_byte_, last);
    // Stopped with a whole sequence's room left: that byte is no UTF-8.
    if (stopped && size - i >= longest_sequence) failed_ = true;
    written += o;
    return i;
}
