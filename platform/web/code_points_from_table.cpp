// The browser build's conversions of single characters: the answers ICU
// gives natively, looked up in the table the native build made.

#include <algorithm>

#include "encoding/cp437.h"
#include "encoding/utf8_cp437.h"
#include "platform/web/code_point_table.h"

std::string cp437_for_code_point(char32_t cp) {
    const CodePointText* end = code_point_table + code_point_table_size;
    const CodePointText* at =
        std::lower_bound(code_point_table, end, cp, [](const CodePointText& e, char32_t c) { return e.cp < c; });
    if (at != end && at->cp == cp) return at->text;
    return "?";
}

// The same as utf8_cp437.cpp's, which the browser build leaves out for its
// ICU: it belongs in a file of its own that both builds share.
std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
    return out;
}
