/*
 * Checks render_grid and the helpers around it. Glyphs are compared with a reference PPM, and the
 * text and cursor blink phases, the next blink change, the letterbox rectangle and the answer cue
 * frame are each checked. Pictures are 0xRRGGBB values in rows of window_picture_width, and cells
 * are 8 by 16 pixels. So cell column c and row r, 1-based, start at pixel ((c-1)*8, (r-1)*16).
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/window/window_render.h"

namespace {
// 0xF0 and 0x8A set bit 0x80, so the last two blocks hold blinking cells.
constexpr uint8_t reference_attrs[] = {0x07, 0x1F, 0x4E, 0xF0, 0x8A};

// The grid the reference picture shows: all 256 characters in a 16 x 16
// block for each attribute, blocks side by side.
void fill_reference_grid(CellGrid& cells) {
    for (auto& row : cells)
        for (Cell& cell : row) cell = Cell{' ', 0x07};
    // Block b fills columns b*16 to b*16+15 of the first 16 rows, with code c at row c/16 and
    // column c%16 within the block. The rest of the grid stays spaces in 0x07.
    for (int block = 0; block < 5; ++block)
        for (int code = 0; code < 256; ++code)
            cells[code / 16][block * 16 + code % 16] = Cell{static_cast<uint8_t>(code), reference_attrs[block]};
}

// Reads a binary PPM into 0xRRGGBB values.
std::vector<uint32_t> read_ppm(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    in >> magic >> width >> height >> depth;
    // The header holds the magic, width, height and maximum value; get() skips the single
    // whitespace byte before the pixel data. Each pixel is then read as three bytes.
    in.get();
    std::vector<uint32_t> pixels;
    for (int i = 0; i < width * height && in; ++i) {
        unsigned char rgb[3];
        in.read(reinterpret_cast<char*>(rgb), 3);
        pixels.push_back(uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2]);
    }
    return pixels;
}

struct Picture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(window_picture_width * window_picture_height);
    // A row-major lookup without bounds checks, so x must be below the width and y below the
    // height.
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * window_picture_width + x)]; }
};

Picture render(const CellGrid& cells, const CursorState& cursor, uint64_t time_us) {
    Picture picture;
    render_grid(cells, cursor, blink_phase(time_us), picture.pixels.data());
    return picture;
}

// The pixel rows of the cell at (column, row), 1-based, each as 8 colours.
std::vector<uint32_t> cell_pixels(const Picture& picture, int column, int row) {
    std::vector<uint32_t> out;
    for (int y = 0; y < window_font_height; ++y)
        for (int x = 0; x < window_font_width; ++x) out.push_back(picture.at((column - 1) * 8 + x, (row - 1) * 16 + y));
    return out;
}

TEST(WindowRender, AllGlyphsInSeveralAttributesMatchThePictureMadeFromTheFont) {
    std::vector<uint32_t> reference = read_ppm(WINDOW_FONT_REFERENCE);
    // The size is checked first because a reference of another size would make the pixel loop
    // index out of range.
    ASSERT_EQ(reference.size(), static_cast<size_t>(window_picture_width * window_picture_height));
    CellGrid cells;
    fill_reference_grid(cells);
    // Time 0 falls in the on phase of both blinks, with a default cursor.
    Picture picture = render(cells, CursorState{}, 0);
    for (int y = 0; y < window_picture_height; ++y)
        for (int x = 0; x < window_picture_width; ++x)
            ASSERT_EQ(picture.at(x, y), reference[static_cast<size_t>(y * window_picture_width + x)])
                << "pixel " << x << "," << y << " (cell " << x / 8 + 1 << "," << y / 16 + 1 << ")";
}

TEST(WindowRender, BlinkingCellsShowOnlyTheirBackgroundInTheOffPhase) {
    CellGrid cells;
    fill_reference_grid(cells);
    Picture on = render(cells, CursorState{}, 0);
    Picture off = render(cells, CursorState{}, text_blink_half_us);
    // 'A' (0x41) sits at row 5, column 2 of each block.
    int plain = 0 * 16 + 2, blinking_on_grey = 3 * 16 + 2, blinking_on_black = 4 * 16 + 2;
    EXPECT_EQ(cell_pixels(off, plain, 5), cell_pixels(on, plain, 5));
    // With the blink bit set, 0xF0 leaves background bits 7 (grey) and 0x8A leaves 0 (black). In
    // the off phase all 128 pixels of the cell are that background.
    EXPECT_EQ(cell_pixels(off, blinking_on_grey, 5), std::vector<uint32_t>(128, pc_palette[7]));
    EXPECT_EQ(cell_pixels(off, blinking_on_black, 5), std::vector<uint32_t>(128, pc_palette[0]));
    // Keeps the previous check from passing vacuously: in the on phase the glyph does draw over
    // black.
    EXPECT_NE(cell_pixels(on, blinking_on_black, 5), std::vector<uint32_t>(128, pc_palette[0]));
    // The phase comes back after a whole period.
    EXPECT_EQ(render(cells, CursorState{}, 2 * text_blink_half_us).pixels, on.pixels);
}

// Lines of the cursor's cell painted in the cell's foreground colour.
std::vector<int> cursor_lines(CursorShape shape, uint64_t time_us) {
    CellGrid cells;
    for (auto& row : cells)
        for (Cell& cell : row) cell = Cell{' ', 0x1E};
    // Attribute 0x1E puts PC 14 on PC 1, and a space draws no foreground. So any PC 14 pixel in
    // pixel column 3 of cell (10, 3) comes from the cursor.
    Picture picture = render(cells, CursorState{shape, 10, 3}, time_us);
    std::vector<int> lines;
    for (int y = 0; y < window_font_height; ++y)
        if (picture.at(9 * 8 + 3, 2 * 16 + y) == pc_palette[0x0E]) lines.push_back(y);
    return lines;
}

TEST(WindowRender, CursorShapesAndTheirBlink) {
    struct Case {
        CursorShape shape;
        uint64_t time_us;
        std::vector<int> lines;
    };
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // The underline covers the last two of the 16 lines and the block covers all 16. Both are off
    // in odd half periods and back on after a whole period.
    const Case cases[] = {
        {CursorShape::underline, 0, {14, 15}},
        {CursorShape::underline, cursor_blink_half_us - 1, {14, 15}},
        {CursorShape::underline, cursor_blink_half_us, {}},
        {CursorShape::underline, 2 * cursor_blink_half_us, {14, 15}},
        {CursorShape::block, 0, all},
        {CursorShape::block, 3 * cursor_blink_half_us, {}},
        {CursorShape::hidden, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cursor_lines(c.shape, c.time_us), c.lines)
            << "shape " << static_cast<int>(c.shape) << " at " << c.time_us << " us";
}

TEST(WindowRender, NextBlinkChangeIsTheNearerOfTheTwoPhases) {
    // From 0 the cursor flips first. From cursor_blink_half_us the next change is 2 *
    // cursor_blink_half_us, so the text phase does not change in between.
    EXPECT_EQ(next_blink_change_us(0), cursor_blink_half_us);
    EXPECT_EQ(next_blink_change_us(cursor_blink_half_us), 2 * cursor_blink_half_us);
    // The first change after 5 us turns the cursor off.
    EXPECT_EQ(blink_phase(next_blink_change_us(5)).cursor_on, false);
}

TEST(WindowRender, PictureIsScaledByWholeMultiplesAndCentredOrScaledDownWhole) {
    struct Case {
        int width, height;
        PictureRect expected;
    };
    // The scale is the largest whole number that fits both sides. 1400x900 allows 2 each way,
    // giving 1280x800 at (1400-1280)/2 = 60 and (900-800)/2 = 50. 1920x1080 allows 3 across but
    // only 2 down, so 2 is used. Below 640x400 the picture keeps its shape at a fraction, and the
    // fifth field marks that scaling. For example, 600x380 scales by 600/640 to 600x375, offset
    // (380-375)/2 = 2 down.
    const Case cases[] = {
        {640, 400, {0, 0, 640, 400}},
        {1280, 800, {0, 0, 1280, 800}},
        {1400, 900, {60, 50, 1280, 800}},     // scale 2, black bands all round
        {1920, 1080, {320, 140, 1280, 800}},  // the height decides
        {2000, 1300, {40, 50, 1920, 1200}},   // scale 3
        // smaller than the picture: all of it, scaled down smoothly
        {600, 380, {0, 2, 600, 375, true}},
        {320, 400, {0, 100, 320, 200, true}},
        {1000, 300, {260, 0, 480, 300, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(letterbox(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

// The cue covers the picture's edge in a colour the palette has not, and
// nothing inside it.
TEST(WindowRender, AnswerCueIsARedFrameRoundThePicture) {
    // Every pixel starts as PC colour 1, so any pixel the cue leaves alone is still that colour.
    std::vector<uint32_t> pixels(window_picture_width * window_picture_height, pc_palette[1]);
    draw_answer_cue(pixels.data());
    auto at = [&](int x, int y) { return pixels[y * window_picture_width + x]; };
    const int w = window_picture_width, h = window_picture_height, t = answer_cue_thickness;
    // Points lying within t pixels of an edge must be cue-coloured; points t pixels in, and the
    // centre, must not be.
    for (auto [x, y] :
         {std::pair{0, 0}, {w - 1, h - 1}, {t - 1, h / 2}, {w - t, h / 2}, {w / 2, t - 1}, {w / 2, h - t}})
        EXPECT_EQ(at(x, y), answer_cue_colour) << x << "," << y;
    for (auto [x, y] : {std::pair{t, t}, {w - t - 1, h - t - 1}, {w / 2, h / 2}})
        EXPECT_EQ(at(x, y), pc_palette[1]) << x << "," << y;
    // The cue colour is none of the palette's colours, so a cue pixel can never be mistaken for
    // grid content.
    for (uint32_t colour : pc_palette) EXPECT_NE(colour, answer_cue_colour);
}
}  // namespace
