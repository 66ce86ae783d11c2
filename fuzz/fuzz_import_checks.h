#pragma once
// What every importer fuzz target checks of the document a reader made:
// both layouts run on it, no block is empty, and every laid-out line fits
// the width unless the document holds preformatted text or a table, which
// are never rewrapped.
#include <cstddef>
#include <string>

#include "fuzz_checks.h"
#include "importer/layout.h"

// Larger inputs only make each run slower; nesting and lengths that matter
// fit well below this.
constexpr size_t largest_import_input = 64 * 1024;

inline void check_laid_out_document(const Document& document) {
    constexpr size_t width = 40;
    bool rewrapped = true;
    for (const Block& block : document) {
        fuzz_check(!block.text.empty() || !block.rows.empty(), "no empty block");
        if (block.kind == BlockKind::code || block.kind == BlockKind::table) rewrapped = false;
    }
    const std::string plain = lay_out_plain(document, width);
    lay_out_magazine(document, width);
    if (!rewrapped) return;
    size_t line_start = 0;
    for (size_t i = 0; i <= plain.size(); ++i) {
        if (i < plain.size() && plain[i] != '\n') continue;
        fuzz_check(i - line_start <= width, "a wrapped line fits the width");
        line_start = i + 1;
    }
}
