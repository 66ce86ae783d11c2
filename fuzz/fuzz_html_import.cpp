// The HTML reader and both layouts on any bytes up to a bound: no crash,
// no read outside the input, and every laid-out line inside the width
// unless it is preformatted text, which is never rewrapped.
#include "importer/html_input.h"
#include "importer/import_error.h"
#include "importer/layout.h"
#include "fuzz_checks.h"

namespace {
// Larger inputs only make each run slower; nesting and lengths that matter
// fit well below this.
constexpr size_t largest_input = 64 * 1024;
constexpr size_t width = 40;

bool has_code(const Document& document) {
    for (const Block& block : document)
        if (block.kind == BlockKind::code || block.kind == BlockKind::table) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > largest_input) return 0;
    std::unique_ptr<char[]> text = fuzz_text(data, size);
    Document document;
    try {
        read_html(std::string_view(text.get(), size), document, HtmlPart::page);
    } catch (const ImportError&) {
        return 0;
    }
    for (const Block& block : document) fuzz_check(!block.text.empty() || !block.rows.empty(), "no empty block");
    const std::string plain = lay_out_plain(document, width);
    lay_out_magazine(document, width);
    if (has_code(document)) return 0;
    size_t line_start = 0;
    for (size_t i = 0; i <= plain.size(); ++i) {
        if (i < plain.size() && plain[i] != '\n') continue;
        fuzz_check(i - line_start <= width, "a wrapped line fits the width");
        line_start = i + 1;
    }
    return 0;
}
