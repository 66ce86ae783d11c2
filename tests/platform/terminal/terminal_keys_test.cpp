/*
 * Checks KeyDecoder, which turns raw terminal input bytes into PC keys (scan code, character,
 * shift flag) or a single paste key, and swallows mouse reports and replies to start-up queries.
 * Each test feeds bytes with a microsecond timestamp through feed, lets pending input resolve with
 * expire, and reads the results from the decoder's public keys vector. Expected flattens a decoded
 * key into a comparable triple, and decode drains the vector so each check sees only new keys. The
 * Esc and paste deadlines tie feed times to expire times. esc_timeout_from picks the Esc timeout
 * from an ESCDELAY-style string and whether the user is remote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "encoding/utf8_cp437.h"
#include "platform/pc_keys.h"
#include "platform/terminal/terminal_keys.h"

namespace {
// shift defaults to false, so a two-value initialiser such as {0x48, 0} means an unshifted key.
struct Expected {
    uint8_t scan, ch;
    bool shift = false;
};

// Copies scan, ch and shift of each key in arrival order and then clears decoder.keys, so a second
// call sees only keys decoded since the first. Pasted text is not copied; paste tests read keys
// directly.
std::vector<Expected> decode(KeyDecoder& decoder) {
    std::vector<Expected> out;
    for (const DecodedKey& k : decoder.keys) out.push_back({k.key.scan, k.key.ch, k.shift});
    decoder.keys.clear();
    return out;
}

// Decodes bytes fed at once and then lets the Esc timeout pass.
std::vector<Expected> decode_all(const std::string& bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes.data(), bytes.size(), 0);
    // Expiring at paste_timeout_us after a feed at time 0 passes both deadlines the tests below
    // show: a lone Esc's at local_esc_timeout_us and an unfinished paste's at paste_timeout_us.
    // Nothing stays pending.
    decoder.expire(paste_timeout_us);
    return decode(decoder);
}

// All three fields must match, so a wrong shift flag fails a test just as a wrong scan code does.
bool operator==(const Expected& a, const Expected& b) { return a.scan == b.scan && a.ch == b.ch && a.shift == b.shift; }

// gtest finds PrintTo through argument-dependent lookup and uses it to print Expected values in
// failure messages, with scan and char in hex.
void PrintTo(const Expected& e, std::ostream* os) {
    *os << "{scan " << std::hex << int(e.scan) << ", char " << int(e.ch) << (e.shift ? ", shift" : "") << "}";
}

struct SequenceCase {
    const char* terminal;
    const char* bytes;
    Expected key;
};

// Cursor and editing keys carry character 0 and are told apart only by scan code. Enter, Esc,
// Backspace and Tab carry their control byte. shift_tab and tab share scan 0x0F and differ only in
// ch.
const Expected up{0x48, 0}, down{0x50, 0}, left{0x4B, 0}, right{0x4D, 0}, home{0x47, 0}, end{0x4F, 0}, pgup{0x49, 0},
    pgdn{0x51, 0}, ins{0x52, 0}, del{0x53, 0}, f1{0x3B, 0}, shift_tab{0x0F, 0}, enter{0x1C, 0x0D}, esc{0x01, 0x1B},
    backspace{0x0E, 0x08}, tab{0x0F, 0x09};

// One key may arrive in several forms: Up as CSI A, as SS3 A, or with a "1;2" modifier parameter
// that still decodes as plain Up with shift false. Home comes as CSI H, SS3 H, "7~" or "1~". The
// terminal name only labels failures.
const SequenceCase sequence_cases[] = {
    // xterm and VTE, normal and application cursor mode
    {"xterm", "\x1b[A", up},
    {"xterm", "\x1bOA", up},
    {"xterm", "\x1b[B", down},
    {"xterm", "\x1bOB", down},
    {"xterm", "\x1b[D", left},
    {"xterm", "\x1bOD", left},
    {"xterm", "\x1b[C", right},
    {"xterm", "\x1bOC", right},
    {"xterm", "\x1b[H", home},
    {"xterm", "\x1bOH", home},
    {"xterm", "\x1b[F", end},
    {"xterm", "\x1bOF", end},
    {"xterm", "\x1b[5~", pgup},
    {"xterm", "\x1b[6~", pgdn},
    {"xterm", "\x1b[2~", ins},
    {"xterm", "\x1b[3~", del},
    {"xterm", "\x1bOP", f1},
    {"xterm", "\x1b[Z", shift_tab},
    {"xterm", "\r", enter},
    {"xterm", "\x7f", backspace},
    {"xterm", "\t", tab},
    {"xterm", "\x1bOM", enter},
    // rxvt
    {"rxvt", "\x1b[7~", home},
    {"rxvt", "\x1b[8~", end},
    {"rxvt", "\x1b[11~", f1},
    // the Linux console
    {"linux", "\x1b[1~", home},
    {"linux", "\x1b[4~", end},
    {"linux", "\x1b[[A", f1},
    // tmux and screen
    {"tmux", "\x1b[1~", home},
    {"tmux", "\x1b[4~", end},
    {"screen", "\x1bOP", f1},
    // others
    {"vt220", "\x08", backspace},
    {"any", "\n", enter},
    {"xterm", "\x1b[1;2A", up},
};
}  // namespace

TEST(TerminalKeys, EveryKnownFormMapsToItsKey) {
    for (const SequenceCase& c : sequence_cases) {
        // Each form, fed whole, must give exactly one key. The failure message prints the bytes
        // from the second one on, so the leading ESC does not garble the output.
        EXPECT_EQ(decode_all(c.bytes), std::vector<Expected>{c.key}) << c.terminal << " " << (c.bytes + 1);
    }
}

TEST(TerminalKeys, SequencesSplitAcrossReadsStillDecode) {
    // Holds three sequences back to back. Linux's F1 has a doubled bracket, and the trailing 'x'
    // (scan 0x2D) shows the decoder is back in its normal state after it.
    const std::string bytes = "\x1b[5~\x1bOA\x1b[[Ax";
    KeyDecoder decoder;
    // One byte per feed and no expire call: each key must come from its completed sequence, not
    // from a timeout.
    for (char b : bytes) decoder.feed(&b, 1, 0);
    EXPECT_EQ(decode(decoder), (std::vector<Expected>{pgup, up, f1, {0x2D, 'x'}}));
}

TEST(TerminalKeys, PrintableKeysGetUsScanCodesAndUpperCaseMeansShift) {
    // US layout scan codes: 'Z' gets the same scan 0x2C as 'z' would, with shift set.
    EXPECT_EQ(decode_all("aZ1 ?"),
              (std::vector<Expected>{{0x1E, 'a'}, {0x2C, 'Z', true}, {0x02, '1'}, {0x39, ' '}, {0x35, '?'}}));
    // A control byte keeps its character and takes the scan code of its letter key; 0x03 gets C's
    // scan 0x2E.
    EXPECT_EQ(decode_all("\x03"), (std::vector<Expected>{{0x2E, 0x03}}));      // Ctrl-C as a byte
    // Two UTF-8 bytes become one key with scan 0 and the code page 437 character.
    EXPECT_EQ(decode_all("\xc3\xa9"), (std::vector<Expected>{{0x00, 0x82}}));  // é typed
}

// A lone ESC fed at 1000 has its deadline at 1000 + local_esc_timeout_us. One microsecond before
// it nothing is decoded; at it, Esc comes out and pending_deadline_us drops to 0, meaning nothing
// is pending.
TEST(TerminalKeys, LoneEscCountsOnlyAfterTheTimeout) {
    KeyDecoder decoder;
    decoder.feed("\x1b", 1, 1000);
    decoder.expire(1000 + local_esc_timeout_us - 1);
    EXPECT_TRUE(decoder.keys.empty());
    EXPECT_EQ(decoder.pending_deadline_us(), 1000 + local_esc_timeout_us);
    decoder.expire(1000 + local_esc_timeout_us);
    EXPECT_EQ(decode(decoder), std::vector<Expected>{esc});
    EXPECT_EQ(decoder.pending_deadline_us(), 0u);
}

// An ESC followed by only the lead byte of a two-byte UTF-8 character is dropped whole at the Esc
// timeout. The following 'q' gives just 'q', with no Esc and no broken character.
TEST(TerminalKeys, AnAltBeforeAnUnfinishedCharacterEndsWithIt) {
    KeyDecoder decoder;
    decoder.feed("\x1b\xc3", 2, 0);
    decoder.expire(local_esc_timeout_us);
    decoder.feed("q", 1, local_esc_timeout_us);
    EXPECT_EQ(decode(decoder), (std::vector<Expected>{{0x10, 'q'}}));
}

// Alt combinations, modified keys and sequences with no mapping give no key, but all their bytes
// are consumed. The 'q' appended to each case must come out alone, which shows the decoder found
// where the sequence ended.
TEST(TerminalKeys, AltKeysAndUnknownSequencesAreDroppedWhole) {
    struct Case {
        const char* what;
        const char* bytes;
    };
    const Case dropped[] = {
        {"Alt-x", "\x1bx"},        {"Alt-Up (rxvt)", "\x1b\x1b[A"},
        {"Ctrl-Up", "\x1b[1;5A"},  {"Alt-Up (xterm)", "\x1b[1;3A"},
        {"F5", "\x1b[15~"},        {"Alt-Esc", "\x1b\x1b"},
        {"Alt-é", "\x1b\xc3\xa9"}, {"mouse report", "\x1b[<0;3;4M"},
    };
    for (const Case& c : dropped) {
        EXPECT_EQ(decode_all(std::string(c.bytes) + "q"), (std::vector<Expected>{{0x10, 'q'}})) << c.what;
    }
    // A sequence cut off at the end of input gives nothing, even after decode_all lets the
    // timeouts pass.
    EXPECT_EQ(decode_all("\x1b[12;"), std::vector<Expected>{}) << "an incomplete sequence at the end";
}

TEST(TerminalKeys, TerminfoSequencesAreAdded) {
    KeyDecoder decoder;
    // Registers a byte form that otherwise has no mapping, like the dropped F5 form above, as the
    // F1 key.
    decoder.add_sequence("\x1b[17~", {0x3B, 0});
    decoder.feed("\x1b[17~", 5, 0);
    EXPECT_EQ(decode(decoder), (std::vector<Expected>{f1}));
}

// Replies to the start-up mode query (ending in $y) and device attributes query (ending in c)
// produce no keys. They set device_attributes_seen, and they set synchronized_output only when the
// mode reply carries status 1 or 2. Status 0, or no mode reply at all, leaves it false.
TEST(TerminalKeys, AnswersToTheStartUpQueriesAreNoKeys) {
    struct Case {
        const char* answer;
        bool synchronized;
    };
    const Case cases[] = {
        {"\x1b[?2026;2$y\x1b[?62;22c", true},
        {"\x1b[?2026;1$y\x1b[?1;2c", true},
        {"\x1b[?2026;0$y\x1b[?1;2c", false},
        {"\x1b[?6c", false},  // the Linux console: no answer to the mode query
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        std::string bytes = c.answer;
        decoder.feed(bytes.data(), bytes.size(), 0);
        EXPECT_TRUE(decoder.keys.empty()) << c.answer + 1;
        EXPECT_TRUE(decoder.device_attributes_seen) << c.answer + 1;
        EXPECT_EQ(decoder.synchronized_output, c.synchronized) << c.answer + 1;
    }
}

TEST(TerminalKeys, MouseReportsAreDroppedWholeEvenWhenSplit) {
    // X10 reports are ESC [ M followed by three raw bytes of any value, even past 0x7F, so their
    // end is found by count. SGR reports end at M or m after semicolon-separated numbers.
    const char* const reports[] = {
        "\x1b[M !!",         // X10: button 1 at column 1, row 1
        "\x1b[M#\xff\xe0",   // X10 far right and down: bytes past 0x7F
        "\x1b[M`5+",         // X10 wheel
        "\x1b[<0;12;5M",     // SGR press
        "\x1b[<0;12;5m",     // SGR release
        "\x1b[<35;200;60M",  // SGR motion
    };
    // Each report is checked fed whole and fed one byte at a time; in both, the trailing 'q' must
    // be the only key.
    for (const char* report : reports) {
        const std::string bytes = std::string(report) + "q";
        EXPECT_EQ(decode_all(bytes), (std::vector<Expected>{{0x10, 'q'}})) << report + 1;
        KeyDecoder decoder;
        for (char b : bytes) decoder.feed(&b, 1, 0);
        EXPECT_EQ(decode(decoder), (std::vector<Expected>{{0x10, 'q'}})) << "byte by byte: " << report + 1;
    }
}

// Text between the markers ESC[200~ and ESC[201~ becomes one key whose scan is pc_key::paste.scan,
// with the text in code page 437. Controls, line ends and DEL are dropped. An ESC inside drops
// only itself, so "\x1b[A" adds "[A". Invalid UTF-8 bytes are dropped, so "a\xc3z\xff" gives "az".
TEST(TerminalKeys, APasteIsOneKeyWithItsTextInCodePage437) {
    struct Case {
        const char* name;
        std::string bytes;  // between the markers
        std::string text;
    };
    const Case cases[] = {
        {"a path", "~/texts/articles", "~/texts/articles"},
        {"controls and line ends dropped", "a\tb\r\nc\x7f", "abc"},
        {"escape sequences inside are text, not keys", "\x1b[A\x1bOP", "[AOP"},
        {"UTF-8 to code page 437", "caf\xc3\xa9 \xe2\x94\x80", "caf\x82 \xc4"},
        {"broken UTF-8 dropped", "a\xc3z\xff", "az"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 'x' before and the 'y' after show decoding is normal on both sides of the paste.
        const std::string bytes = "x\x1b[200~" + c.bytes + "\x1b[201~y";
        KeyDecoder whole;
        whole.feed(bytes.data(), bytes.size(), 0);
        KeyDecoder split;
        for (char b : bytes) split.feed(&b, 1, 0);
        for (KeyDecoder* decoder : {&whole, &split}) {
            // ASSERT stops the case before indexing three keys that may not exist.
            ASSERT_EQ(decoder->keys.size(), 3u);
            EXPECT_EQ(decoder->keys[0].key.ch, 'x');
            EXPECT_EQ(decoder->keys[1].key.scan, pc_key::paste.scan);
            EXPECT_EQ(decoder->keys[1].pasted, c.text);
            EXPECT_EQ(decoder->keys[2].key.ch, 'y');
            // Deadline 0 means the end marker closed the paste and nothing is waiting.
            EXPECT_EQ(decoder->pending_deadline_us(), 0u);
        }
    }
}

// A paste and a text go through one decoder and one mapping: the same bytes
// give the same glyphs, and a typed character the glyph a text would show.
TEST(TerminalKeys, APasteAndATextGiveTheSameGlyphs) {
    struct Case {
        const char* utf8;
        const char* cp437;
    };
    // Curly quotes become straight quotes and a dash becomes '-'. Letters without a glyph fall
    // back to their base letter (l with stroke to 'l', z acute to 'z'), while o acute has the
    // glyph 0xA2. A character with neither becomes '?'.
    const Case cases[] = {
        {"\xe2\x80\x9cquotes\xe2\x80\x9d", "\"quotes\""},
        {"a \xe2\x80\x94 dash", "a - dash"},
        {"\xc5\x82\xc3\xb3"
         "d\xc5\xba",
         "l\xa2"
         "dz"},                              // l with stroke, o acute, d, z acute
        {"\xe6\x97\xa5\xe6\x9c\xac", "??"},  // no glyph and no base letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp437);
        const std::string bytes = std::string("\x1b[200~") + c.utf8 + "\x1b[201~";
        KeyDecoder decoder;
        decoder.feed(bytes.data(), bytes.size(), 0);
        ASSERT_EQ(decoder.keys.size(), 1u);
        EXPECT_EQ(decoder.keys[0].pasted, c.cp437);
        // The same text through utf8_to_cp437 directly must match the paste, so both paths share
        // one mapping.
        EXPECT_EQ(utf8_to_cp437(c.utf8), c.cp437);
    }
    // Typed one at a time: each character the glyph a text shows.
    EXPECT_EQ(decode_all("\xe2\x80\x9c\xc5\x82\xc3\xb3"),
              (std::vector<Expected>{{0x28, '"', false}, {0x26, 'l'}, {0x00, 0xa2}}));
    // Where a paste shows '?', typing that character gives no key at all.
    EXPECT_TRUE(decode_all("\xe6\x97\xa5").empty()) << "a character without a glyph types nothing";
}

// "\x1b[20" could be the start of the end marker, so the paste stays open. At the local Esc
// timeout nothing happens, and the deadline is feed time + paste_timeout_us. At that time the
// paste ends with its text so far: the ESC is dropped and "[20" is kept as text.
TEST(TerminalKeys, APasteWithoutItsEndMarkerEndsAfterASecondOfSilence) {
    KeyDecoder decoder;
    const std::string bytes = "\x1b[200~abc\x1b[20";
    decoder.feed(bytes.data(), bytes.size(), 1000);
    decoder.expire(1000 + local_esc_timeout_us);
    EXPECT_TRUE(decoder.keys.empty()) << "a slow paste is no Esc";
    EXPECT_EQ(decoder.pending_deadline_us(), 1000 + paste_timeout_us);
    decoder.expire(1000 + paste_timeout_us);
    ASSERT_EQ(decoder.keys.size(), 1u);
    EXPECT_EQ(decoder.keys[0].pasted, "abc[20");
    decoder.keys.clear();
    // Normal keys decode again once the unfinished paste has ended.
    decoder.feed("q", 1, 2'000'000);
    EXPECT_EQ(decode(decoder), (std::vector<Expected>{{0x10, 'q'}})) << "keys again after it";
}

TEST(TerminalKeys, AHugePasteKeepsOnlyItsStart) {
    // longest_paste + 100 bytes of text, fed in 4096-byte reads: still one key, with exactly
    // longest_paste bytes kept and the rest dropped.
    const std::string bytes = "\x1b[200~" + std::string(longest_paste + 100, 'a') + "\x1b[201~";
    KeyDecoder decoder;
    for (size_t at = 0; at < bytes.size(); at += 4096)
        decoder.feed(bytes.data() + at, std::min<size_t>(4096, bytes.size() - at), 0);
    ASSERT_EQ(decoder.keys.size(), 1u);
    EXPECT_EQ(decoder.keys[0].pasted.size(), longest_paste);
}

// With ESCDELAY unset or empty, the timeout is 25 ms locally and 100 ms remotely. A plain
// non-negative number of milliseconds is used as given, even when remote; "0" gives 0 and "10"
// gives 10'000 µs. Anything else ("abc", "-5", "12ms") falls back to the default for where the
// user sits.
TEST(TerminalKeys, EscTimeoutFromEscdelayOrWhereTheUserSits) {
    struct Case {
        const char* escdelay;
        bool remote;
        uint64_t timeout_us;
    };
    const Case cases[] = {
        {nullptr, false, 25'000}, {nullptr, true, 100'000}, {"", true, 100'000},
        {"300", false, 300'000},  {"0", true, 0},           {"10", true, 10'000},
        {"abc", false, 25'000},   {"-5", true, 100'000},    {"12ms", false, 25'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(esc_timeout_from(c.escdelay, c.remote), c.timeout_us)
            << (c.escdelay ? c.escdelay : "unset") << (c.remote ? ", remote" : ", local");
}

// With the remote timeout in force, a 40 ms gap between ESC and "[B" stays inside it, so the
// pieces join into Down instead of Esc followed by text. The later expire finds nothing left.
TEST(TerminalKeys, ASequenceSplitWithinTheEscTimeoutIsStillItsKey) {
    KeyDecoder decoder;
    decoder.esc_timeout_us = remote_esc_timeout_us;
    decoder.feed("\x1b", 1, 0);
    decoder.expire(40'000);
    decoder.feed("[B", 2, 40'000);
    decoder.expire(200'000);
    EXPECT_EQ(decode(decoder), std::vector<Expected>{down});
}
