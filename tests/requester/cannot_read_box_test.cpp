/*
 * Checks that the file layer leaves the reason for its last failure in file_error, or 0 after a
 * success. It also checks that show_cannot_read_box shows that reason's system text in a box that
 * waits for Space and then gives back the screen beneath it.
 */
#include "requester/cannot_read_box.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/files.h"
#include "screen/keys.h"
#include "support/directory_tree.h"
#include "support/test_support.h"

namespace {

// The reasons the box shows come from the file layer.
TEST(FileError, HoldsTheSystemsReasonForTheLastFailure) {
    TempDir dir;
    std::string file = dir.write("text.asc", "x");
    make_dir(dir, "folder.asc");
    ::mkfifo((dir.path() + "/pipe.asc").c_str(), 0644);
    // A named pipe is neither a file nor a directory, and the file layer reports it as EINVAL.
    struct Case {
        std::string path;
        int error;
    } cases[] = {
        {dir.path() + "/missing.asc", ENOENT},
        {dir.path() + "/folder.asc", EISDIR},
        {dir.path() + "/pipe.asc", EINVAL},
        {file + "/below", ENOTDIR},
        {file, 0},
    };
    for (const Case& c : cases) {
        // Setting file_error to -1 first keeps a value left by the previous call from passing. For
        // the plain file only the size is checked, and the call must set the value to 0.
        file_error = -1;
        file_size(c.path.c_str());
        EXPECT_EQ(file_error, c.error) << "size of " << c.path;
        if (c.error == 0) continue;
        file_error = -1;
        EXPECT_EQ(open_regular_file(c.path.c_str()), -1);
        EXPECT_EQ(file_error, c.error) << "opening " << c.path;
    }
}

class CannotReadBoxTest : public ScriptedTest {};

// A short reason keeps the out-of-memory box's 48 x 7 at (17, 10); a long
// one widens the box around it.
TEST_F(CannotReadBoxTest, ShowsTheReasonInTheOutOfMemoryBoxsPlaceUntilSpace) {
    struct Case {
        int error;
        int left, width;
    } cases[] = {{EISDIR, 17, 48}, {EACCES, 17, 48}, {ESHUTDOWN, 16, 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        backend.press(0x1E, 'a');  // not Space: the box stays
        backend.press(scan_space, ' ');
        clear_screen_cells();
        GridSnapshot before = snapshot_grid();
        run_to_end([&] { show_cannot_read_box(c.error); });
        EXPECT_TRUE(snapshot_grid() == before) << "the screen beneath comes back";
        const Frame& box = backend.frames.at(backend.frame_of_key.at(1));
        // cells is indexed from 0, so the top-left corner at row 10, column 17 is cells[9][16],
        // and the bottom-right corner sits at row 16, column left + width - 1.
        EXPECT_EQ(box.cells[9][c.left - 1].ch, 0xDA);
        EXPECT_EQ(box.cells[15][c.left + c.width - 2].ch, 0xD9);
        std::string heading, reason;
        for (int col = c.left + 1; col < c.left + c.width - 1; ++col) {
            heading += static_cast<char>(box.cells[10][col].ch);
            reason += static_cast<char>(box.cells[12][col].ch);
        }
        EXPECT_NE(heading.find("** CANNOT READ FILE **"), std::string::npos);
        EXPECT_NE(reason.find(std::strerror(c.error)), std::string::npos);
        EXPECT_EQ(box.cells[10][c.left + 13].attr, 0xF4);
        // The last line is the out-of-memory box's: "Press" at column 30.
        if (c.width == 48) {
            EXPECT_EQ(box.cells[14][29].ch, 'P');
            EXPECT_EQ(box.cells[14][28].ch, ' ');
        }
        // Clears the recorded frames so the next case reads only its own.
        forget_frames();
    }
}

}  // namespace
