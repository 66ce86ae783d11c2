// The Markdown reader and both layouts on any bytes up to a bound: no crash,
// no read outside the input, and every laid-out line inside the width
// unless it is preformatted text, which is never rewrapped.
#include "importer/markdown_input.h"
#include "fuzz_import_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > largest_import_input) return 0;
    std::unique_ptr<char[]> text = fuzz_text(data, size);
    check_laid_out_document(read_markdown(std::string_view(text.get(), size)));
    return 0;
}
