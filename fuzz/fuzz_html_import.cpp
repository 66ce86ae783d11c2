// The HTML reader and both layouts on any bytes up to a bound: no crash,
// no read outside the input, and every laid-out line inside the width
// unless it is preformatted text, which is never rewrapped.
#include "importer/html_input.h"
#include "importer/import_error.h"
#include "fuzz_import_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > largest_import_input) return 0;
    std::unique_ptr<char[]> text = fuzz_text(data, size);
    Document document;
    try {
        read_html(std::string_view(text.get(), size), document, HtmlPart::page);
    } catch (const ImportError&) {
        return 0;
    }
    check_laid_out_document(document);
    return 0;
}
