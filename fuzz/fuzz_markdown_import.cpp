// The Markdown reader and both layouts on any bytes up to a bound: no crash,
// no read outside the input, and every laid-out line inside the width
// unless it is preformatted text, which is never rewrapped. HTML inside the
// Markdown goes through the page reader, which may refuse it in one line.
#include "importer/import_error.h"
#include "importer/markdown_input.h"
#include "fuzz_import_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > largest_import_input) return 0;
    std::unique_ptr<char[]> text = fuzz_text(data, size);
    Document document;
    try {
        document = read_markdown(std::string_view(text.get(), size));
    } catch (const ImportError&) {
        return 0;
    }
    check_laid_out_document(document);
    return 0;
}
