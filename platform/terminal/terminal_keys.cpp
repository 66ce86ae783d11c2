#include "platform/terminal/terminal_keys.h"

#include <cctype>
#include <cstdlib>

#include "encoding/utf8.h"
#include "encoding/utf8_cp437.h"
#include "platform/pc_keys.h"
#include "platform/us_keyboard.h"

namespace {
using namespace pc_key;

// The forms xterm, VTE, kitty, rxvt, the Linux console, tmux and screen send,
// in normal and application cursor mode.
struct KnownSequence {
    const char* bytes;
    KeyCode key;
};
constexpr KnownSequence known_sequences[] = {
    {"\x1b[A", up},    {"\x1bOA", up},    {"\x1b[B", down}, {"\x1bOB", down},      {"\x1b[C", right},
    {"\x1bOC", right}, {"\x1b[D", left},  {"\x1bOD", left}, {"\x1b[H", home},      {"\x1bOH", home},
    {"\x1b[1~", home}, {"\x1b[7~", home}, {"\x1b[F", end},  {"\x1bOF", end},       {"\x1b[4~", end},
    {"\x1b[8~", end},  {"\x1b[2~", ins},  {"\x1b[3~", del}, {"\x1b[5~", pgup},     {"\x1b[6~", pgdn},
    {"\x1bOP", f1},    {"\x1b[11~", f1},  {"\x1b[[A", f1},  {"\x1b[Z", shift_tab}, {"\x1bOM", enter},
};

bool is_final_byte(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool is_parameter_byte(uint8_t b) { return b >= 0x20 && b <= 0x3F; }

constexpr size_t longest_sequence = 32;

const std::string paste_start = "\x1b[200~";
const std::string paste_end = "\x1b[201~";

// The length of the longest end of `bytes` that begins `marker`.
size_t partial_marker_at_end(const std::string& bytes, const std::string& marker) {
    for (size_t k = std::min(bytes.size(), marker.size() - 1); k > 0; --k)
        if (bytes.compare(bytes.size() - k, k, marker, 0, k) == 0) return k;
    return 0;
}
}  // namespace

uint64_t esc_timeout_from(const char* escdelay, bool remote) {
    if (escdelay != nullptr && *escdelay != '\0') {
        char* end = nullptr;
        long ms = std::strtol(escdelay, &end, 10);
        if (*end == '\0' && ms >= 0 && ms <= 60'000) return static_cast<uint64_t>(ms) * 1000;
    }
    return remote ? remote_esc_timeout_us : local_esc_timeout_us;
}

KeyDecoder::KeyDecoder() {
    for (const KnownSequence& s : known_sequences) sequences[s.bytes] = s.key;
}

void KeyDecoder::add_sequence(const std::string& sequence, KeyCode key) {
    if (sequence.size() >= 2 && sequence[0] == '\x1b') sequences[sequence] = key;
}

void KeyDecoder::add_key(KeyCode key, bool shift, std::string pasted) {
    keys.push_back(DecodedKey{key, shift, std::move(pasted)});
}

void KeyDecoder::feed(const char* bytes, size_t n, uint64_t now_us) {
    size_t before = pending.size();
    pending.append(bytes, n);
    decode_all();
    if (!pending.empty() && (before == 0 || pending.size() != before + n)) pending_since_us = now_us;
    if (in_paste) paste_since_us = now_us;
}

// Each step takes its bytes off the front by moving `head`; they leave the
// string once at the end, so a long piece decodes in time linear in its length.
void KeyDecoder::decode_all() {
    while (left() > 0 && decode_one() == Step::done) {}
    pending.erase(0, head);
    head = 0;
}

uint64_t KeyDecoder::pending_deadline_us() const {
    if (in_paste) return paste_since_us + paste_timeout_us;
    return pending.empty() ? 0 : pending_since_us + esc_timeout_us;
}

void KeyDecoder::expire(uint64_t now_us) {
    if (in_paste && now_us >= pending_deadline_us()) {
        // The end marker was lost: the paste ends with what came.
        paste_bytes += pending;
        pending.clear();
        end_paste();
        return;
    }
    if (in_paste || pending.empty() || now_us < pending_deadline_us()) return;
    if (pending == "\x1b") {
        if (drop_next)
            drop_next = false;
        else
            add_key(esc);
    }
    // Anything else is an incomplete sequence: dropped whole, with the Alt
    // before it.
    pending.clear();
    drop_next = false;
}

// Pre: pending is not empty. Takes one key, sequence or report off its
// front, by its first bytes.
KeyDecoder::Step KeyDecoder::decode_one() {
    if (in_paste) return decode_paste();
    if (at(0) != '\x1b') return decode_character();
    if (left() < 2) return Step::need_more;
    if (at(1) == '[') return decode_csi();
    if (at(1) == 'O') return decode_sequence_to(2);
    return decode_alt();
}

// A byte that no key sends, Alt or not: dropped with the Alt before it.
KeyDecoder::Step KeyDecoder::drop(size_t bytes) {
    consume(bytes);
    drop_next = false;
    return Step::done;
}

// A typed character: ASCII and control bytes, or UTF-8 through the one
// decoder that texts use. A broken sequence loses its lead byte only.
KeyDecoder::Step KeyDecoder::decode_character() {
    const auto* bytes = reinterpret_cast<const unsigned char*>(pending.data() + head);
    const Utf8Char c = utf8_next(bytes, left());
    if (c.status == Utf8Status::incomplete) return Step::need_more;
    if (c.status == Utf8Status::invalid) return drop(1);
    consume(c.length);
    if (c.length == 1)
        take_byte(static_cast<uint8_t>(c.code_point));
    else
        take_text(c.code_point);
    return Step::done;
}

// ESC [: a CSI sequence, the Linux console's function keys (ESC [ [ A to
// ESC [ [ E) or an X10 mouse report (ESC [ M and three bytes of any value).
KeyDecoder::Step KeyDecoder::decode_csi() {
    if (left() > 2 && at(2) == '[') {
        if (left() < 4) return Step::need_more;
        return take_sequence_of(4);
    }
    if (left() > 2 && at(2) == 'M') return left() < 6 ? Step::need_more : drop(6);
    return decode_sequence_to(2);
}

// ESC [ or ESC O with parameter bytes from `from` on, up to a final byte.
KeyDecoder::Step KeyDecoder::decode_sequence_to(size_t from) {
    size_t i = from;
    while (i < left() && i <= longest_sequence && is_parameter_byte(static_cast<uint8_t>(at(i)))) ++i;
    // Longer than any key: dropped at the same byte however it arrived.
    if (i > longest_sequence) return drop(i);
    if (i == left()) return Step::need_more;
    // Broken off by a control byte: drop what came so far.
    if (!is_final_byte(static_cast<uint8_t>(at(i)))) return drop(i);
    return take_sequence_of(i + 1);
}

KeyDecoder::Step KeyDecoder::take_sequence_of(size_t length) {
    std::string seq = pending.substr(head, length);
    consume(length);
    take_sequence(seq);
    return Step::done;
}

// Esc before another key is how terminals send Alt: that key is dropped.
KeyDecoder::Step KeyDecoder::decode_alt() {
    if (at(1) == '\x1b') {
        // Alt-Esc, or Alt with a cursor key (ESC ESC [ A): dropped.
        if (left() < 3) return Step::need_more;
        if (at(2) != '[' && at(2) != 'O') {
            consume(2);
            return Step::done;
        }
    }
    consume(1);
    drop_next = true;
    return Step::done;
}

// Pre: the start marker of a paste has been read. Takes the pasted bytes up
// to the end marker, which may yet be on its way.
KeyDecoder::Step KeyDecoder::decode_paste() {
    size_t found = pending.find(paste_end, head);
    size_t end = found != std::string::npos ? found - head : std::string::npos;
    size_t taken =
        end != std::string::npos ? end : left() - std::min(left(), partial_marker_at_end(pending, paste_end));
    if (paste_bytes.size() < longest_paste)
        paste_bytes.append(pending, head, std::min(taken, longest_paste - paste_bytes.size()));
    if (end == std::string::npos) {
        consume(taken);
        return Step::need_more;
    }
    consume(end + paste_end.size());
    end_paste();
    return Step::done;
}

void KeyDecoder::end_paste() {
    in_paste = false;
    add_key(pc_key::paste, false, typed_utf8_to_cp437(paste_bytes));
    paste_bytes.clear();
}

void KeyDecoder::take_sequence(const std::string& seq) {
    if (seq == paste_start) {
        in_paste = true;
        drop_next = false;
        return;
    }
    if (drop_next) {
        drop_next = false;
        return;
    }
    auto found = sequences.find(seq);
    if (found != sequences.end()) {
        add_key(found->second);
        return;
    }
    if (seq.size() > 2 && seq[1] == '[' && (seq[2] == '?' || seq[2] == '>')) {
        take_csi_report(seq);
        return;
    }
    if (seq.size() > 2 && seq[1] == '[' && seq[2] == '<') return;  // an SGR mouse report
    // A modified key: ESC [ 1 ; m X, ESC [ n ; m ~ or ESC O m X. Shift alone
    // (m = 2) gives the plain key; Ctrl, Alt and the rest drop it.
    std::string params = seq.substr(2, seq.size() - 3);
    char final_byte = seq.back();
    size_t semicolon = params.find(';');
    std::string number = semicolon == std::string::npos ? "" : params.substr(0, semicolon);
    std::string modifier = semicolon == std::string::npos ? params : params.substr(semicolon + 1);
    if (modifier != "2") return;
    std::string base;
    if (final_byte == '~')
        base = "\x1b[" + number + "~";
    else if (number.empty() || number == "1")
        base = std::string("\x1b") + seq[1] + final_byte;
    auto plain = sequences.find(base);
    if (plain != sequences.end()) add_key(plain->second);
}

// Answers to the start-up queries: DECRPM for mode 2026 (ESC [ ? 2026 ; Ps $ y,
// Ps 1 or 2 when the terminal knows the mode) and the device attributes
// (ESC [ ? ... c). Other reports are ignored.
void KeyDecoder::take_csi_report(const std::string& seq) {
    if (seq.back() == 'c' && seq[2] == '?') device_attributes_seen = true;
    if (seq.rfind("\x1b[?2026;", 0) == 0 && seq.size() >= 11 && seq.substr(seq.size() - 2) == "$y") {
        char value = seq[8];
        if (value == '1' || value == '2') synchronized_output = true;
    }
}

void KeyDecoder::take_byte(uint8_t b) {
    if (drop_next) {
        drop_next = false;
        return;
    }
    if (b == 0x09) {
        add_key(tab);
    } else if (b == 0x0D || b == 0x0A) {
        add_key(enter);
    } else if (b == 0x7F || b == 0x08) {
        add_key(backspace);
    } else if (b >= 0x20 && b < 0x7F) {
        char c = static_cast<char>(b);
        add_key({us_scan_code(c), b}, std::isupper(b) != 0);
    } else if (b >= 0x01 && b <= 0x1A) {
        // Ctrl and a letter: the letter's key with the control code.
        add_key({us_scan_code(static_cast<char>('a' + b - 1)), b});
    }
}

void KeyDecoder::take_text(char32_t cp) {
    if (drop_next) {
        drop_next = false;
        return;
    }
    // The character as a text would show it: a typographic quote types the
    // ASCII one, an accented letter the code page lacks its base letter.
    const int ch = cp437_key_for(cp);
    if (ch >= 0x80) add_key({0, static_cast<uint8_t>(ch)});
    if (ch >= 0x20 && ch < 0x7F)
        add_key({us_scan_code(static_cast<char>(ch)), static_cast<uint8_t>(ch)}, std::isupper(ch) != 0);
}
