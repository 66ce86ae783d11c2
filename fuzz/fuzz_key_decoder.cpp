// The key decoder on any bytes a terminal might send: fed whole or in pieces
// it gives the same keys, every key is one the program knows, and once the
// timeouts pass it holds nothing back and reads the next key as it is.
#include <algorithm>

#include "fuzz_checks.h"
#include "platform/pc_keys.h"
#include "platform/terminal/terminal_keys.h"

namespace {
constexpr uint64_t long_after_us = 10 * paste_timeout_us;

bool same(const DecodedKey& a, const DecodedKey& b) {
    return a.key.scan == b.key.scan && a.key.ch == b.key.ch && a.shift == b.shift && a.pasted == b.pasted;
}

void check_key(const DecodedKey& k) {
    bool paste = k.key.scan == pc_key::paste.scan && k.key.ch == pc_key::paste.ch;
    if (paste) {
        fuzz_check(k.pasted.size() <= longest_paste, "a paste keeps at most its start");
        for (char c : k.pasted) {
            uint8_t b = static_cast<uint8_t>(c);
            fuzz_check(b >= 0x20 && b != 0x7F, "no control character in a paste");
        }
        return;
    }
    fuzz_check(k.pasted.empty(), "only a paste carries text");
    fuzz_check(k.key.scan != 0 || k.key.ch >= 0x80, "a key has a scan code or is a code-page-437 character");
    fuzz_check(!k.shift || (k.key.ch >= 'A' && k.key.ch <= 'Z') || k.key.ch > 0x20,
               "Shift only with a typed character");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte chooses the size of the pieces (1 to 16 bytes); the rest
    // is what the terminal sent.
    if (size < 1) return 0;
    const size_t piece = 1 + data[0] % 16;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t n = size - 1;

    KeyDecoder whole;
    whole.feed(bytes, n, 0);
    whole.expire(long_after_us);

    KeyDecoder pieces;
    for (size_t at = 0; at < n; at += piece) pieces.feed(bytes + at, std::min(piece, n - at), 0);
    pieces.expire(long_after_us);

    fuzz_check(whole.keys.size() == pieces.keys.size(), "the same number of keys whole and in pieces");
    for (size_t i = 0; i < whole.keys.size(); ++i) {
        fuzz_check(same(whole.keys[i], pieces.keys[i]), "the same keys whole and in pieces");
        check_key(whole.keys[i]);
    }

    fuzz_check(whole.pending_deadline_us() == 0, "nothing held back once the timeouts pass");
    whole.keys.clear();
    whole.feed("q", 1, long_after_us);
    fuzz_check(whole.keys.size() == 1 && whole.keys[0].key.ch == 'q', "the next key reads as it is");
    return 0;
}
