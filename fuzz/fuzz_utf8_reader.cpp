// The UTF-8 reader: detection and conversion agree with the slow reference,
// converting in place gives what copying gives, and nothing grows.
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "platform/utf8_cp437.h"
#include "utf8_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A block of exactly the input's size, so that reading past it is caught.
    std::unique_ptr<char[]> exact(new char[size ? size : 1]);
    if (size) std::memcpy(exact.get(), data, size);
    const std::string_view bytes(exact.get(), size);

    const bool utf8 = looks_like_utf8(bytes);
    fuzz_check(utf8 == reference_looks_like_utf8(bytes), "detection agrees with the reference");
    const std::string copied = utf8_to_cp437(bytes);
    fuzz_check(copied.size() <= size, "the conversion is never longer than its input");
    const size_t written = convert_utf8_to_cp437(exact.get(), size, exact.get());
    fuzz_check(std::string_view(exact.get(), written) == copied, "in place gives what copying gives");
    if (utf8) {
        const std::string_view original(reinterpret_cast<const char*>(data), size);
        fuzz_check(copied == reference_utf8_to_cp437(original), "the conversion agrees with the reference");
    }
    return 0;
}
