// The UTF-8 reader, under every table of byte kernels: detection and
// conversion agree with the slow reference and with the scalar table; the
// 64-byte windows agree with the byte-by-byte loop; a text fed to the stream
// in pieces converts as it does whole, or stops at its first byte that is no
// UTF-8; nothing grows.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/utf8_cp437.h"
#include "fuzz_checks.h"
#include "fuzz_kernels.h"
#include "utf8_reference.h"

namespace {
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
}  // namespace

namespace {
// What one table makes of the input, for the tables to be compared.
struct Results {
    bool utf8;
    std::string whole;
    Streamed streamed;
};

Results check_with_kernels(std::string_view bytes, size_t piece) {
    const size_t size = bytes.size();
    const bool utf8 = looks_like_utf8(bytes);
    fuzz_check(utf8 == reference_looks_like_utf8(bytes), "detection agrees with the reference");
    const std::string whole = utf8_to_cp437(bytes);
    fuzz_check(whole.size() <= size, "the conversion is never longer than its input");
    const bool valid = utf8 || reference_looks_like_utf8(std::string(bytes) + "\xC3\xA9");
    if (valid) fuzz_check(whole == reference_utf8_to_cp437(bytes), "the conversion agrees with the reference");

    // With ASCII around them, the same bytes go through the 64-byte windows.
    if (!bytes.starts_with(byte_order_mark)) {
        const std::string before(1 + size % 64, 'x'), after(128, 'y'), around = before + std::string(bytes) + after;
        fuzz_check(utf8_to_cp437(around) == before + whole + after, "the windows agree with the byte-by-byte loop");
    }

    const Streamed streamed = stream_in_pieces(bytes, piece);
    fuzz_check(!streamed.grew, "a piece never grows");
    fuzz_check(streamed.longest_wait < 128, "less than a window waits for the next piece");
    fuzz_check(streamed.failed == !valid, "the stream fails exactly on what is no UTF-8");
    if (valid)
        fuzz_check(streamed.out == whole, "piece by piece gives what the whole text gives");
    else
        fuzz_check(streamed.out == utf8_to_cp437(bytes.substr(0, streamed.taken)),
                   "what came before the failure is converted");
    return {utf8, whole, streamed};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A block of exactly the input's size, so that reading past it is caught.
    std::unique_ptr<char[]> exact(new char[size ? size : 1]);
    if (size) std::memcpy(exact.get(), data, size);
    const std::string_view bytes(exact.get(), size);
    const size_t piece = size ? 1 + data[0] % 70 : 1;

    std::vector<Results> results;
    for_each_byte_kernels([&](const ByteKernels&) { results.push_back(check_with_kernels(bytes, piece)); });
    const Results& scalar = results.back();
    for (const Results& r : results) {
        fuzz_check(r.utf8 == scalar.utf8 && r.whole == scalar.whole, "every table converts as the scalar one does");
        fuzz_check(r.streamed.out == scalar.streamed.out && r.streamed.taken == scalar.streamed.taken,
                   "every table streams as the scalar one does");
    }
    return 0;
}
