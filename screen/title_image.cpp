#include "screen/title_image.h"

#include <cstdio>

bool read_title_image(const std::string& path, SavedRect& rect) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char bytes[title_header_bytes + title_cell_bytes];
    size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);

    rect.width = grid_columns;
    rect.height = grid_rows;
    for (int i = 0; i < grid_columns * grid_rows; ++i) {
        size_t at = title_header_bytes + 2 * static_cast<size_t>(i);
        rect.cells[i] = at + 1 < got ? Cell{bytes[at], bytes[at + 1]} : Cell{' ', 0x00};
    }
    return true;
}
