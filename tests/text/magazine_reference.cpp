/*
 * Formats magazine text in one recursive pass over the source. Each "^C" or "^R" calls run again
 * in measuring mode to find how many bytes the rest of its line produces, and pads that line with
 * spaces within 80 columns. reference_magazine_text keeps the output and adds one to its line
 * count, which starts at 1, for each line feed.
 */
#include "magazine_reference.h"

namespace {
// Formats from p until the NUL or, when measuring, a line feed; appends to
// `out` when it is given. Returns the bytes produced.
uint64_t run(const char* p, std::string* out, bool measuring, int64_t* lines) {
    uint64_t produced = 0;
    auto put = [&](char c, uint64_t n) {
        produced += n;
        if (out) out->append(n, c);
        if (c == '\n' && lines) *lines += static_cast<int64_t>(n);
    };
    for (;;) {
        char c = *p;
        if (c == '\0' || (measuring && c == '\n')) return produced;
        ++p;
        if (c == '^') {
            char code = *p;
            if (code == '\0') return produced;
            ++p;
            if (code == 'C' || code == 'R') {
                uint64_t rest = run(p, nullptr, true, nullptr);
                // Example: "^Ctitle" measures 5, giving (80 - 5) / 2 = 37 spaces, and "^R" would
                // give 75. A rest longer than 80 gets no padding.
                uint64_t spaces = rest > 80 ? 0 : code == 'C' ? (80 - rest) / 2 : 80 - rest;
                put(' ', spaces);
            } else if (code == 'F') {
                put(' ', 33);
            } else if (code == '^') {
                put('^', 1);
            }
        } else if (c == '|' || c == '~') {
            char second = *p;
            if (second == '\0') return produced;
            ++p;
            // A doubled '|' or '~' gives one of itself. Any other second byte is dropped along
            // with the first, as is a '^' with an unknown code.
            if (second == c) put(c, 1);
        } else {
            put(c, 1);
        }
    }
}
}  // namespace

ReferenceText reference_magazine_text(const char* source) {
    ReferenceText result;
    run(source, &result.text, false, &result.lines);
    return result;
}
