/*
 * Checks put_markup, which writes text with colour codes onto a grid row, together with
 * markup_visible_length and put_markup_centred. A tilde and two hex digits set the attribute for
 * the characters that follow. The last one set stays in the shared markup_attr after the call, and
 * mono_switch makes codes be skipped with the attribute unchanged.
 */
#include "support/test_support.h"

namespace {

class MarkupTest : public ScriptedTest {};

// One case: text and starting attribute, the characters and attributes expected from column 1 on
// row 3, and markup_attr afterwards.
struct MarkupCase {
    const char* name;
    const char* text;
    bool mono;
    uint8_t attr_before;
    const char* shown;           // characters written from column 1
    std::vector<uint8_t> attrs;  // their attributes
    uint8_t attr_after;
};

TEST_F(MarkupTest, WritesVisibleCharactersInTheCodesColours) {
    // Traced from the first case: ~1f colours the six cells of "Enter " 0x1F, and ~17 the nine of
    // "- Selects". Two tildes write one tilde in the old attribute, and the 71 after them is then
    // a code. A code right after a code is written as text, and an incomplete code stops the text
    // where it starts.
    const MarkupCase cases[] = {
        {"codes",
         "~1fEnter ~17- Selects",
         false,
         0x0F,
         "Enter - Selects",
         {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17},
         0x17},
        {"upper and lower hex digits agree", "~7Fa~7fb", false, 0x0F, "ab", {0x7F, 0x7F}, 0x7F},
        {"non-hex digits count as zero", "~G1x", false, 0x0F, "x", {0x01}, 0x01},
        {"tilde tilde is no code", "~~71x", false, 0x0F, "~x", {0x0F, 0x71}, 0x71},
        {"code right after a code is text", "~71~72", false, 0x0F, "~72", {0x71, 0x71, 0x71}, 0x71},
        {"no code keeps the attribute", "abc", false, 0x17, "abc", {0x17, 0x17, 0x17}, 0x17},
        {"mono ignores colours", "~71Are", true, 0x76, "Are", {0x76, 0x76, 0x76}, 0x76},
        {"a code cut short ends the text", "ab~7", false, 0x0F, "ab", {0x0F, 0x0F}, 0x0F},
        {"a code at the very end writes nothing after it", "a~71", false, 0x0F, "a", {0x0F}, 0x71},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear_screen_cells();
        mono_switch = c.mono;
        markup_attr = c.attr_before;
        put_markup(1, 3, c.text);
        std::string expected = c.shown;
        EXPECT_EQ(row_text(3, 1, static_cast<int>(expected.size())), expected);
        EXPECT_EQ(char_at(static_cast<int>(expected.size()) + 1, 3), ' ') << "nothing written past the text";
        for (size_t i = 0; i < c.attrs.size(); ++i) EXPECT_EQ(attr_at(static_cast<int>(i) + 1, 3), c.attrs[i]) << i;
        EXPECT_EQ(markup_attr, c.attr_after);
    }
}

TEST_F(MarkupTest, ClipsAtColumnEighty) {
    // 81 visible characters from column 1 are cut at column 80, and text from column 75 keeps six.
    // Nothing moves to another row.
    std::string line = "~1f" + std::string(40, 'a') + "~17" + std::string(41, 'b');  // 81 visible
    put_markup(1, 25, line.c_str());
    EXPECT_EQ(row_text(25), std::string(40, 'a') + std::string(40, 'b'));
    EXPECT_EQ(attr_at(40, 25), 0x1F);
    EXPECT_EQ(attr_at(80, 25), 0x17);
    put_markup(75, 2, "0123456789");
    EXPECT_EQ(row_text(2, 75, 6), "012345");
    EXPECT_EQ(row_text(3), std::string(80, ' ')) << "nothing wraps onto the next row";
}

TEST_F(MarkupTest, VisibleLengthSkipsEveryCode) {
    // Each three-character code counts nothing, so the 33-character prompt measures 30.
    EXPECT_EQ(markup_visible_length("~71Are you sure you want to quit?"), 30);
    EXPECT_EQ(markup_visible_length("~1fEnter ~17- Selects"), 15);
    EXPECT_EQ(markup_visible_length(""), 0);
}

struct CentredCase {
    int left, right, visible, start;  // start -1: nothing written
};

// Traced for 1 to 80: 50 visible leaves 30 spare, 15 on the left, start 16, and 32 starts at 25.
// 81 still starts at 1 and is clipped, but 82 writes nothing. Between 1 and 10, 3 visible starts
// at 4.
TEST_F(MarkupTest, CentresMarkupOnItsVisibleWidth) {
    const CentredCase cases[] = {
        {1, 80, 50, 16}, {1, 80, 32, 25}, {1, 80, 80, 1}, {1, 80, 81, 1}, {1, 80, 82, -1}, {1, 10, 3, 4},
    };
    for (const CentredCase& c : cases) {
        SCOPED_TRACE(c.visible);
        clear_screen_cells();
        std::string text = "~17" + std::string(c.visible, 'x');
        put_markup_centred(c.left, c.right, 22, text.c_str());
        std::string row = row_text(22);
        size_t first = row.find('x');
        if (c.start < 0)
            EXPECT_EQ(first, std::string::npos);
        else
            EXPECT_EQ(static_cast<int>(first) + 1, c.start);
    }
}

}  // namespace
