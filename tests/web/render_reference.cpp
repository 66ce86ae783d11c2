// The window backend's picture of a grid, for comparing the browser's canvas
// with: reads 4000 bytes (character, attribute for each cell, row by row),
// writes a 640 x 400 PPM drawn by render_grid with the cursor hidden and the
// blink phase on.
#include <cstdio>
#include <vector>

#include "platform/window/window_render.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GRID.bin OUT.ppm\n", argv[0]);
        return 2;
    }
    CellGrid cells;
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in || std::fread(cells, sizeof cells, 1, in) != 1) return 1;
    std::fclose(in);
    std::vector<uint32_t> pixels(window_picture_width * window_picture_height);
    render_grid(cells, CursorState{}, BlinkPhase{}, pixels.data());
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", window_picture_width, window_picture_height);
    for (uint32_t p : pixels) {
        unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
