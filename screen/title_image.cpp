/*
 * Loads a title image file into a full-grid SavedRect, reading at most the header and one
 * character and attribute pair per cell, and blanking every cell that a short file leaves out.
 */
#include "screen/title_image.h"

#include "platform/files/small_file.h"

bool read_title_image(const std::string& path, SavedRect& rect) {
    std::optional<std::string> file = read_small_file(path.c_str(), title_header_bytes + title_cell_bytes);
    if (!file) return false;
    const std::string& bytes = *file;
    const size_t got = bytes.size();

    rect.width = grid_columns;
    rect.height = grid_rows;
    for (int i = 0; i < grid_columns * grid_rows; ++i) {
        size_t at = title_header_bytes + 2 * static_cast<size_t>(i);
        rect.cells[i] =
            at + 1 < got ? Cell{static_cast<uint8_t>(bytes[at]), static_cast<uint8_t>(bytes[at + 1])} : Cell{' ', 0x00};
    }
    return true;
}
