// The magazine formatter: pass contract, the same output under every table
// of byte kernels as under the scalar one, and the same as the direct
// formatter wherever that one is cheap enough to run.
#include <vector>

#include "fuzz_formatter.h"
#include "fuzz_kernels.h"
#include "magazine_reference.h"
#include "text/text_formats.h"

namespace {
// The direct formatter doubles its work for every alignment code on a line.
bool few_alignment_codes(const char* p) {
    int codes = 0;
    for (; *p; ++p)
        if (p[0] == '^' && (p[1] == 'C' || p[1] == 'R')) ++codes;
    return codes <= 12;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> source = fuzz_text(data, size);
    std::vector<std::string> texts;
    for_each_byte_kernels(
        [&](const ByteKernels&) { texts.push_back(run_both_passes(format_magazine_text, source.get())); });
    const std::string& scalar = texts.back();
    for (const std::string& text : texts) fuzz_check(text == scalar, "every table formats as the scalar one does");
    if (few_alignment_codes(source.get())) {
        ReferenceText expected = reference_magazine_text(source.get());
        fuzz_check(scalar == expected.text, "same text as the direct formatter");
    }
    return 0;
}
