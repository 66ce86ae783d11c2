// The magazine formatter: pass contract, and the same output as the direct
// formatter wherever that one is cheap enough to run.
#include "fuzz_formatter.h"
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
    std::string text = run_both_passes(format_magazine_text, source.get());
    if (few_alignment_codes(source.get())) {
        ReferenceText expected = reference_magazine_text(source.get());
        fuzz_check(text == expected.text, "same text as the direct formatter");
    }
    return 0;
}
