/*
 * Tests edit_line, a one-line editor that works in place on a NUL-terminated buffer. The text is
 * shown in a window of width cells at column 11, row 5, and holds at most max_length characters.
 * Each test copies a starting text into the fixture's buffer, queues scripted keys or a paste on
 * backend, and runs edit_line until Enter, Esc or a listed ending key makes it return. It then
 * checks the edited text, the window's cells and attribute, the cursor's cell and shape, and
 * key_scan. The helpers insert_char_at and delete_char_at are tested on their own at the end.
 */
#include "dialogs/line_input.h"

#include <cstring>
#include <string>

#include "screen/keys.h"
#include "support/key_script.h"
#include "support/test_support.h"

namespace {

constexpr int field_column = 11;
constexpr int field_row = 5;
constexpr uint8_t field_attr = 0x1F;
// The ending-key list is a NUL-terminated string of scan codes, here Tab alone. Enter and Esc end
// editing without being listed.
const char tab_only[] = {static_cast<char>(scan_tab), '\0'};

class LineInputTest : public ScriptedTest {
protected:
    // The buffer starts zero-filled and is long enough for every case's text. edit_line changes it
    // in place.
    char text[64] = {};

    void SetUp() override {
        ScriptedTest::SetUp();
        // Dots in the plain attribute fill the field row, so any cell written outside the window
        // shows as something other than '.'.
        fill_rect(1, field_row, 80, 1, 0x07, '.');
    }

    // Copies the starting text into the buffer, queues the keys, then runs edit_line on the field
    // at column 11, row 5 until it returns.
    void edit(const char* initial, int width, int max_length, std::string_view keys, const char* end_keys = tab_only) {
        std::strcpy(text, initial);
        press_keys(backend, keys);
        run_to_end([&] { edit_line(field_column, field_row, width, max_length, text, field_attr, end_keys); });
    }

    // The zero-based cell of the cursor within the window.
    int cursor_cell() const { return backend.shown_cursor.column - field_column; }
};

// One scripted edit. The expected window is exactly width characters long, padded with spaces.
struct EditCase {
    const char* name;
    const char* text;
    int width, max_length;
    const char* keys;  // Enter ends each case
    const char* edited;
    const char* window;  // the window's cells afterwards
    int cursor;          // the cursor's cell within the window
};

// Scrolling traced with width 5 over "abcdefgh": End puts the cursor on 'h' in cell 4 with "defgh"
// shown. One Right moves past the text, scrolling to "efgh ", and a second Right is ignored. With
// max_length 7, the window scrolls at most 7 − 5 = 2 characters, so Right after End still shows
// "cdefg". When the window is as wide as a full text, the cursor stays on the last cell instead of
// moving past it.
const EditCase edit_cases[] = {
    {"cursor keys on an empty text", "", 10, 20, "{BS}{Del}{Left}{Home}{End}{Right}", "", "          ", 0},
    {"typing into an empty text", "", 10, 20, "abc", "abc", "abc       ", 3},
    {"insert in the middle", "acd", 10, 20, "{Right}b", "abcd", "abcd      ", 2},
    {"overwrite replaces", "abcd", 10, 20, "{Ins}XY", "XYcd", "XYcd      ", 2},
    {"overwrite after the last character appends", "ab", 10, 20, "{Ins}{End}c", "abc", "abc       ", 3},
    {"full text in insert mode ignores characters", "abcde", 10, 5, "x", "abcde", "abcde     ", 0},
    {"full text in overwrite mode replaces", "abcde", 10, 5, "{Ins}{Right}x", "axcde", "axcde     ", 2},
    {"full text, overwrite after the last character", "abcde", 10, 5, "{Ins}{End}x", "abcde", "abcde     ", 5},
    {"keypad digit that cannot go in acts as its cursor key", "abcde", 10, 5, "{End}{KP4}", "abcde", "abcde     ", 4},
    {"keypad digit that can go in is only a character", "ab", 10, 20, "{KP4}", "4ab", "4ab       ", 1},
    {"Backspace deletes before the cursor", "abc", 10, 20, "{End}{Left}{BS}", "ac", "ac        ", 1},
    {"Backspace at the start changes nothing", "abc", 10, 20, "{BS}", "abc", "abc       ", 0},
    {"Del deletes under the cursor", "abc", 10, 20, "{Right}{Del}", "ac", "ac        ", 1},
    {"Del after the last character changes nothing", "abc", 10, 20, "{End}{Del}", "abc", "abc       ", 3},
    {"control characters never enter; code-page-437 letters do", "", 10, 20, "{Ctrl-B}{e-acute}", "\x82",
     "\x82         ", 1},
    {"Ctrl-E goes to the end, Ctrl-A back to the start", "abcdefgh", 5, 20, "{Ctrl-E}x{Ctrl-A}y", "yabcdefghx",
     "yabcd", 1},
    {"Ctrl-U deletes from the cursor to the start", "/old/path", 20, 30, "{End}{Left}{Left}{Ctrl-U}", "th",
     "th                  ", 0},
    {"Ctrl-U on a scrolled text shows it from the start", "abcdefgh", 5, 20, "{Ctrl-E}{Ctrl-U}new", "new",
     "new  ", 3},
    {"Ctrl-K deletes from the cursor to the end", "/old/path", 20, 30, "{Right}{Right}{Right}{Right}{Ctrl-K}",
     "/old", "/old                ", 4},
    {"Ctrl-W deletes the word before the cursor and the spaces after it", "one two  three", 20, 30,
     "{End}{Left}{Left}{Left}{Left}{Left}{Ctrl-W}", "one three", "one three           ", 4},
    {"Ctrl-W takes one part of a path", "/home/ann/dcos/", 20, 30, "{Ctrl-E}{Ctrl-W}", "/home/ann/",
     "/home/ann/          ", 10},
    {"Ctrl-W at the start changes nothing", "one", 10, 20, "{Ctrl-W}", "one", "one       ", 0},
    {"End shows the last width characters", "abcdefgh", 5, 20, "{End}", "abcdefgh", "defgh", 4},
    {"Right after End goes past the last character, once", "abcdefgh", 5, 20, "{End}{Right}{Right}", "abcdefgh",
     "efgh ", 4},
    {"Home returns to the start", "abcdefgh", 5, 20, "{End}{Home}", "abcdefgh", "abcde", 0},
    {"text of exactly width characters: End", "abcde", 5, 20, "{End}", "abcde", "abcde", 4},
    {"text of exactly width characters: End, Right", "abcde", 5, 20, "{End}{Right}", "abcde", "bcde ", 4},
    {"scrolling stops at max_length - width", "abcdefg", 5, 7, "{End}{Right}", "abcdefg", "cdefg", 4},
    {"width equal to max_length never scrolls", "", 5, 5, "abcdef", "abcde", "abcde", 4},
    {"typing past the window scrolls", "", 3, 10, "abcde", "abcde", "de ", 2},
    {"Left in the first cell scrolls back", "abcdefgh", 5, 20, "{End}{Left}{Left}{Left}{Left}{Left}", "abcdefgh",
     "cdefg", 0},
    {"Backspace while scrolled: Right stays after the text", "abcdefgh", 5, 20, "{End}{Right}{BS}{Right}", "abcdefg",
     "efg  ", 3},
    {"Del while scrolled: Right stays after the text", "abcdefgh", 5, 20, "{End}{Del}{Right}", "abcdefg", "defg ", 4},
};

// Each case starts from a fresh row of dots. Ctrl-W traced: in "one two  three", End and five
// Lefts put the cursor on the 't' of "three" at index 9, and Ctrl-W removes "two  ", leaving the
// cursor at index 4. In "/home/ann/dcos/", Ctrl-W from the end removes "dcos/" together with its
// slash.
TEST_F(LineInputTest, EditsScrollsAndPlacesTheCursor) {
    for (const EditCase& c : edit_cases) {
        SCOPED_TRACE(c.name);
        fill_rect(1, field_row, 80, 1, 0x07, '.');
        // Enter is appended, so every case ends the same way, which is checked through key_scan.
        edit(c.text, c.width, c.max_length, std::string(c.keys) + "{Enter}");
        EXPECT_STREQ(text, c.edited);
        EXPECT_EQ(row_text(field_row, field_column, c.width), c.window);
        EXPECT_EQ(cursor_cell(), c.cursor);
        EXPECT_EQ(backend.shown_cursor.row, field_row);
        // The window's cells take field_attr whether they hold text or padding.
        EXPECT_TRUE(rect_has_attr(field_column, field_row, c.width, 1, field_attr));
        EXPECT_EQ(char_at(field_column + c.width, field_row), '.') << "nothing past the window";
        EXPECT_EQ(key_scan, scan_enter);
    }
}

TEST_F(LineInputTest, ReportsTheKeyThatEndedEditing) {
    // Ending keys for the last case. KP8 carries Up's scan code: the digit 8 still goes into the
    // text, yet editing ends and reports scan_right.
    const char up_and_tab[] = {static_cast<char>(scan_up), static_cast<char>(scan_tab), '\0'};
    struct Case {
        const char* name;
        const char* keys;
        const char* end_keys;
        uint8_t scan;
        const char* edited;
    } cases[] = {
        {"Enter", "ab{Enter}", tab_only, scan_enter, "ab"},
        {"Esc keeps what was typed", "ab{Esc}", tab_only, scan_esc, "ab"},
        {"an ending key", "ab{Tab}", tab_only, scan_tab, "ab"},
        {"Tab when it is not an ending key", "{Tab}x{Enter}", "", scan_enter, "x"},
        {"a character whose scan code ends editing", "{KP8}", up_and_tab, scan_right, "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit("", 10, 20, c.keys, c.end_keys);
        EXPECT_EQ(key_scan, c.scan);
        EXPECT_STREQ(text, c.edited);
        EXPECT_EQ(backend.keys_left(), 0u);
        EXPECT_NE(backend.shown_cursor.shape, CursorShape::hidden) << "the caller hides the cursor";
    }
}

TEST_F(LineInputTest, InsShowsTheModeByTheCursorShape) {
    struct Case {
        const char* keys;
        CursorShape shape;
    } cases[] = {{"", CursorShape::underline}, {"{Ins}", CursorShape::block}, {"{Ins}{Ins}", CursorShape::underline}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each pass starts again from "abc". Only the last pass's text is checked below, where two
        // Ins presses bring back insert mode, so x goes in front.
        edit("abc", 10, 20, std::string(c.keys) + "x{Enter}");
        EXPECT_EQ(backend.shown_cursor.shape, c.shape);
    }
    EXPECT_STREQ(text, "xabc") << "back in insert mode";
}

TEST_F(LineInputTest, EveryCallStartsAtTheTextsStartInInsertMode) {
    // This call ends in overwrite mode with the cursor at the end of a scrolled text. The second
    // call, on the same text, still inserts at index 0 and shows the window from the first
    // character.
    edit("abcdefgh", 5, 20, "{Ins}{End}{Enter}");
    std::string left_as = text;
    edit(left_as.c_str(), 5, 20, "x{Enter}");
    EXPECT_STREQ(text, "xabcdefgh");
    EXPECT_EQ(row_text(field_row, field_column, 5), "xabcd");
    EXPECT_EQ(cursor_cell(), 1);
}

// A paste goes in at the cursor as typed characters; the key typed after it
// lands behind it.
TEST_F(LineInputTest, APasteGoesInWholeAsTypedCharactersWithinTheLimit) {
    struct Case {
        const char* name;
        const char* initial;
        const char* keys_before;
        const char* pasted;
        int max_length;
        const char* edited;  // after the paste and "!"
    } cases[] = {
        {"a path", "", "", "~/texts/articles", 20, "~/texts/articles!"},
        {"control characters dropped", "", "", "a\tb\r\nc\x1b", 20, "abc!"},
        {"at the cursor, cut at the length limit", "xy", "{Right}", "0123456789", 8, "x012345y"},
        {"over the text in overwrite mode", "abcd", "{Ins}", "XY", 20, "XY!d"},
    };
    // Traced with a 5-cell window: in "xy", with the cursor after 'x' and max_length 8, only six
    // pasted digits fit, and the '!' typed after them is dropped too. In overwrite mode, "XY"
    // covers "ab" and the '!' covers 'c'.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::strcpy(text, c.initial);
        press_keys(backend, c.keys_before);
        // Queued after keys_before, so the paste goes in where those keys left the cursor.
        backend.paste(c.pasted);
        press_keys(backend, "!{Enter}");
        run_to_end([&] { edit_line(field_column, field_row, 5, c.max_length, text, field_attr, tab_only); });
        EXPECT_STREQ(text, c.edited);
        EXPECT_EQ(key_scan, scan_enter);
    }
}

// Asked to, editing starts after the last character, so typing appends.
TEST_F(LineInputTest, StartingAtTheEndAppendsAndShowsTheEnd) {
    struct Case {
        const char* text;
        int width;
        const char* edited;
        const char* window;
        int cursor;
    } cases[] = {
        {"", 5, "x", "x    ", 1},
        {"abc", 5, "abcx", "abcx ", 4},
        {"abcdefgh", 5, "abcdefghx", "fghx ", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::strcpy(text, c.text);
        press_keys(backend, "x{Enter}");
        // The final true argument starts editing after the last character. For "abcdefgh" in a
        // 5-cell window, this first shows "efgh " with the cursor past 'h'. Typing x then scrolls
        // one more place to "fghx ", with the cursor in cell 4.
        run_to_end([&] { edit_line(field_column, field_row, c.width, 20, text, field_attr, tab_only, true); });
        EXPECT_STREQ(text, c.edited);
        EXPECT_EQ(row_text(field_row, field_column, c.width), c.window);
        EXPECT_EQ(cursor_cell(), c.cursor);
    }
}

// insert_char_at and delete_char_at work on the NUL-terminated string that starts at the pointer
// given.
TEST(StringEdits, InsertAndDeleteMoveTheRestAndTheTerminator) {
    struct Case {
        const char* before;
        int at;
        char inserted;  // 0: delete
        const char* after;
    } cases[] = {
        {"abc", 0, 'x', "xabc"}, {"abc", 3, 'x', "abcx"}, {"", 0, 'x', "x"},
        {"abc", 1, 0, "ac"},     {"abc", 3, 0, "abc"},    {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        char buffer[8] = {};
        std::strcpy(buffer, c.before);
        // Bytes after the terminator become '#', so an insert that did not move the terminator
        // along, or a delete that left a stale byte, would show in the compared string. For "abc"
        // this fills indexes 4 to 7.
        std::memset(buffer + std::strlen(c.before) + 1, '#', sizeof buffer - std::strlen(c.before) - 1);
        if (c.inserted)
            insert_char_at(buffer + c.at, c.inserted);
        else
            delete_char_at(buffer + c.at);
        EXPECT_STREQ(buffer, c.after) << c.before << " at " << c.at;
    }
}

}  // namespace
