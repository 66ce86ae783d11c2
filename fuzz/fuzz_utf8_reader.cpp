// The UTF-8 reader: detection and conversion agree with the slow reference;
// the wide steps agree with the byte-by-byte loop, and with none at all; a
// text fed to the stream in pieces converts as it does whole, or stops at
// its first byte that is no UTF-8; nothing grows.
#include <algorithm>
#include <string>
#include <string_view>

#include "encoding/utf8_cp437.h"
#include "encoding/wide_steps.h"
#include "fuzz_checks.h"
#include "utf8_reference.h"

namespace {
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A block of exactly the input's size, so that reading past it is caught.
    std::unique_ptr<char[]> exact(new char[size ? size : 1]);
    if (size) std::memcpy(exact.get(), data, size);
    const std::string_view bytes(exact.get(), size);

    const bool utf8 = looks_like_utf8(bytes);
    fuzz_check(utf8 == reference_looks_like_utf8(bytes), "detection agrees with the reference");
    const std::string whole = utf8_to_cp437(bytes);
    fuzz_check(whole.size() <= size, "the conversion is never longer than its input");
    const bool valid = utf8 || reference_looks_like_utf8(std::string(bytes) + "\xC3\xA9");
    if (valid) fuzz_check(whole == reference_utf8_to_cp437(bytes), "the conversion agrees with the reference");

    // With ASCII around them, the same bytes go through the wide steps; with
    // none, through the byte-by-byte loop alone.
    if (!bytes.starts_with(byte_order_mark)) {
        const std::string before(1 + size % 64, 'x'), after(128, 'y'), around = before + std::string(bytes) + after;
        fuzz_check(utf8_to_cp437(around) == before + whole + after, "the wide steps agree with the byte-by-byte loop");
        wide_steps = WideSteps::none;
        fuzz_check(utf8_to_cp437(around) == before + whole + after, "with no wide steps the same comes out");
        wide_steps = widest_steps_here;
    }

    const size_t piece = size ? 1 + data[0] % 70 : 1;
    const Streamed streamed = stream_in_pieces(bytes, piece);
    fuzz_check(!streamed.grew, "a piece never grows");
    fuzz_check(streamed.longest_wait < 128, "less than a window waits for the next piece");
    fuzz_check(streamed.failed == !valid, "the stream fails exactly on what is no UTF-8");
    if (valid)
        fuzz_check(streamed.out == whole, "piece by piece gives what the whole text gives");
    else
        fuzz_check(streamed.out == utf8_to_cp437(bytes.substr(0, streamed.taken)),
                   "what came before the failure is converted");
    return 0;
}
