// Writes the browser build's code point table (code_point_table.h) to
// standard output: cp437_for_code_point, as ICU answers it natively, for every
// code point whose answer is not "?".

#include <cstdio>
#include <string>

#include "encoding/utf8_cp437.h"

int main() {
    std::puts("// Made by make_code_point_table from cp437_for_code_point; do not edit.");
    std::puts("#include \"platform/web/code_point_table.h\"\n");
    std::puts("const CodePointText code_point_table[] = {");
    size_t count = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // surrogates are no characters
        std::string text = cp437_for_code_point(cp);
        if (text == "?") continue;
        std::printf("{0x%X,\"", static_cast<unsigned>(cp));
        // Octal escapes: three digits at most, so the next byte never joins one.
        for (unsigned char byte : text) std::printf("\\%03o", byte);
        std::puts("\"},");
        ++count;
    }
    std::printf("};\nconst size_t code_point_table_size = %zu;\n", count);
    return 0;
}
