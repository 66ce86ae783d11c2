// The plain formatter: pass contract, and every byte but TAB kept in order,
// under every table of byte kernels.
#include "fuzz_formatter.h"
#include "fuzz_kernels.h"
#include "text/text_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> source = fuzz_text(data, size);
    std::string expected;
    for (const char* p = source.get(); *p; ++p) expected += *p == '\t' ? std::string(8, ' ') : std::string(1, *p);
    for_each_byte_kernels([&](const ByteKernels&) {
        std::string text = run_both_passes(format_plain_text, source.get());
        fuzz_check(text == expected, "tabs become 8 spaces, every other byte is kept");
    });
    return 0;
}
