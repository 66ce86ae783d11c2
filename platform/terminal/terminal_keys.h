#pragma once
// Turns the bytes a terminal sends for keys into PC key codes. Cursor and
// editing keys come as escape sequences that differ between terminals (and
// between normal and application cursor mode); every known form maps to one
// key. An Alt-modified key or an unknown sequence is dropped whole, never read
// as Esc followed by letters; a lone Esc counts once no more bytes follow
// within the Esc timeout. Mouse reports are dropped whole; a bracketed paste
// comes out as one key, pc_key::paste, carrying its text.

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "platform/platform.h"

constexpr uint64_t local_esc_timeout_us = 25'000;
constexpr uint64_t remote_esc_timeout_us = 100'000;  // ssh may split a sequence over packets
// A paste whose end marker never comes ends this long after its last byte.
constexpr uint64_t paste_timeout_us = 1'000'000;
// Pasted bytes beyond this are dropped: no field takes more.
constexpr size_t longest_paste = 65'536;

// How long a lone Esc waits for the rest of a sequence: ESCDELAY (in
// milliseconds, as curses programs read it) when it holds a number, else the
// local or the remote default.
uint64_t esc_timeout_from(const char* escdelay, bool remote);

struct DecodedKey {
    KeyCode key;
    bool shift = false;  // a letter that arrived in upper case
    std::string pasted;  // a paste's text: code page 437, no control characters
};

class KeyDecoder {
public:
    KeyDecoder();

    // Adds (or replaces) the key a sequence stands for, e.g. from terminfo.
    void add_sequence(const std::string& sequence, KeyCode key);

    // Takes bytes as they arrive at time now_us.
    void feed(const char* bytes, size_t n, uint64_t now_us);
    // Settles an incomplete sequence once its time is up: a lone Esc becomes
    // the Esc key, anything else is dropped.
    void expire(uint64_t now_us);
    // When expire() has something to settle; 0 when nothing is pending.
    uint64_t pending_deadline_us() const;

    std::deque<DecodedKey> keys;
    uint64_t esc_timeout_us = local_esc_timeout_us;

    // Answers the terminal sent to the start-up queries.
    bool synchronized_output = false;  // DEC private mode 2026 is supported
    bool device_attributes_seen = false;

private:
    enum class Step { done, need_more };
    Step decode_one();
    Step decode_character();
    Step decode_csi();
    Step decode_sequence_to(size_t from);
    Step take_sequence_of(size_t length);
    Step decode_alt();
    Step drop(size_t bytes);
    void decode_all();
    void take_sequence(const std::string& seq);
    void take_csi_report(const std::string& seq);
    void take_byte(uint8_t b);
    void take_text(char32_t cp);
    void add_key(KeyCode key, bool shift = false, std::string pasted = {});
    Step decode_paste();
    void end_paste();

    std::map<std::string, KeyCode> sequences;
    std::string pending;
    size_t head = 0;  // bytes at the front of `pending` already decoded, while decoding
    char at(size_t i) const { return pending[head + i]; }
    size_t left() const { return pending.size() - head; }
    void consume(size_t bytes) { head += bytes; }
    uint64_t pending_since_us = 0;
    bool drop_next = false;  // an Esc prefix (Alt) was read: the key after it is dropped
    bool in_paste = false;   // between the paste's start and end markers
    std::string paste_bytes;
    uint64_t paste_since_us = 0;
};
