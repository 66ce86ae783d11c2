// A program on lv_encoding alone, for the tests of where the ICU module is
// found and what happens without it:
//
//   icu_module_probe places      the places the module is looked for, one a line
//   icu_module_probe TEXT        TEXT (UTF-8) in code page 437, on standard output

#include <cstdio>
#include <cstring>
#include <string>

#include "encoding/utf8_cp437.h"
#include "encoding/utf8_cp437_module.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (std::strcmp(argv[1], "places") == 0) {
        for (const std::string& place : icu_module_places()) std::printf("%s\n", place.c_str());
        return 0;
    }
    const std::string converted = utf8_to_cp437(argv[1]);
    std::fwrite(converted.data(), 1, converted.size(), stdout);
    return 0;
}
