#include "text/loaded_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/keys.h"
#include "support/test_support.h"
#include "text/text_loading.h"

namespace {

class LongTextTest : public ScriptedTest {};

// A text longer than the line index can hold says so in a box until Space,
// then the screen beneath comes back; one that fits (its last line feed
// included) shows nothing and waits for no key.
TEST_F(LongTextTest, ABoxSaysWhenOnlyTheFirst6000LinesCanBeShown) {
    struct Case {
        int lines;
        bool box;
    } cases[] = {{10, false}, {6000, false}, {6001, true}, {9000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TempDir dir;
        std::string text;
        for (int k = 0; k < c.lines; ++k) text += "line\n";
        std::string path = dir.write("long.asc", text);
        TextBlock loaded = load_plain_text(path.c_str());
        ASSERT_TRUE(loaded);
        start_over();
        if (c.box) {
            backend.press(0x1E, 'a');  // not Space: the box stays
            backend.press(scan_space, ' ');
        }
        GridSnapshot before = snapshot_grid();
        run_to_end([] { tell_when_text_is_cut(); });
        EXPECT_EQ(backend.keys_left(), 0u);
        bool shown = false;
        for (const Frame& frame : backend.frames)
            shown = shown || frame_shows(frame, "Only the first 6000 lines of this text can be shown.");
        EXPECT_EQ(shown, c.box);
        EXPECT_TRUE(snapshot_grid() == before) << "the screen beneath comes back";
    }
}

}  // namespace
