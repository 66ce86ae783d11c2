// build_line_index on any text, wrap width and line count: the index stays
// inside the text and keeps its invariants.
#include <algorithm>

#include "fuzz_checks.h"
#include "text/line_index.h"
#include "text/text_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One byte chooses the wrap width (-4 to 123, or 65535), two the line
    // count; the rest is the text.
    if (size < 3) return 0;
    // With the high bit set the width is 65535, otherwise 0x00 to 0x7F minus 4, so zero and
    // negative widths are tried too.
    int32_t wrap = (data[0] & 0x80) ? 65535 : data[0] - 4;
    // Read little-endian as a signed 16-bit value, so 0xFF 0xFF gives a line count of -1.
    int32_t line_count = static_cast<int16_t>(data[1] | data[2] << 8);
    std::unique_ptr<char[]> text = fuzz_text(data + 3, size - 3);
    const char* t = text.get();
    // Measured with strlen, so a NUL in the input ends the text for every check below.
    const size_t length = std::strlen(t);

    TextDocument document{};
    document.text = t;
    document.wrap_width = wrap;
    document.line_count = line_count;
    build_line_index(document);

    const uint32_t n = document.indexed_lines;
    fuzz_check(n <= static_cast<uint32_t>(max_indexed_lines), "at most 6000 lines");
    // A negative line count allows no lines at all.
    fuzz_check(static_cast<int64_t>(n) <= std::max(line_count, 0), "no more lines than the line count");
    fuzz_check(line_index.line_starts[0] == t, "the first line starts the text");
    for (uint32_t k = 0; k < n; ++k) {
        const char* start = line_index.line_starts[k];
        const uint32_t shown = line_index.line_lengths[k];
        const char* next = line_index.line_starts[k + 1];
        fuzz_check(next >= start + shown, "a line ends before the next begins");
        fuzz_check(next <= start + shown + 1, "at most a separator between lines");
        fuzz_check(next == start + shown || start[shown] == '\n', "only a line feed is left unshown");
        // With a wrap width of zero or less every line must be empty.
        fuzz_check(static_cast<int64_t>(next - start) <= std::max(wrap, 0), "no line longer than the wrap width");
        fuzz_check(next > start || wrap <= 0, "every line moves on");
        for (uint32_t i = 0; i < shown; ++i)
            fuzz_check(start[i] != '\n' && start[i] != '\0', "a shown line holds no line feed or NUL");
    }
    // Entry n marks where indexing stopped, and entry n + 1 is a null terminator, so both arrays
    // hold at least n + 2 entries.
    const char* end = line_index.line_starts[n];
    fuzz_check(end >= t && end <= t + length, "the end entry lies in the text");
    fuzz_check(end == t + document.indexed_bytes, "indexed_bytes reaches the end entry");
    fuzz_check(line_index.line_lengths[n] == 0, "the end entry is empty");
    fuzz_check(line_index.line_starts[n + 1] == nullptr && line_index.line_lengths[n + 1] == 0, "the terminator");
    // Only when neither the line count, the line limit nor a non-positive width stopped the index
    // must it reach the closing NUL.
    if (static_cast<int64_t>(n) < line_count && n < static_cast<uint32_t>(max_indexed_lines) && wrap > 0)
        fuzz_check(*end == '\0', "an index cut by nothing covers the whole text");
    return 0;
}
