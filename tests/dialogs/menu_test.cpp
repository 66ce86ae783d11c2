/*
 * Tests the menu routines on the main menu's items. menu_init sizes and centres the box and
 * collects each item's hotkey. menu_draw paints the frame, title, items, highlight and shadow.
 * menu_run reads keys and moves menu.current until an ending key leaves its scan code in key_scan.
 * The fixture reloads the menu from main_menu_start in SetUp; start sets current, then initializes
 * and draws. run_keys catches ScriptEnded, so a test can stop menu_run when the queued keys run
 * out and inspect the highlight while the menu is still open.
 */
#include "dialogs/menu.h"

#include "app/main_menu.h"
#include "screen/keys.h"
#include "support/key_codes.h"
#include "support/test_support.h"

namespace {

// The main menu is the fixture: ten items, labels at 2, 3 and 6.
class MenuTest : public ScriptedTest {
protected:
    Menu menu;
    void SetUp() override {
        ScriptedTest::SetUp();
        // A fresh copy of the items for each test, so changes such as to items[8] or enabled[1]
        // affect only that test.
        menu = main_menu_start();
    }
    void start(int current = 0) {
        menu.current = static_cast<int16_t>(current);
        menu_init(menu);
        menu_draw(menu);
    }
    // Presses the keys, lets the menu run until it ends or wants more keys.
    void run_keys(const std::vector<KeyCode>& keys) {
        for (KeyCode k : keys) backend.press(k.scan, k.ch);
        try {
            menu_run(menu);
        } catch (const ScriptEnded&) {}
    }
};

constexpr KeyCode up = up_key, down = down_key, enter = enter_key, esc = esc_key, f1 = f1_key;

TEST_F(MenuTest, InitCentresTheMainMenu) {
    start();
    // The 25-by-14 box leaves 27 columns on its left and 28 on its right, with 5 rows above and 6
    // below. The 11-character title starts 7 columns in.
    EXPECT_EQ(menu.width, 25);
    EXPECT_EQ(menu.height, 14);
    EXPECT_EQ(menu.left, 28);
    EXPECT_EQ(menu.top, 6);
    EXPECT_EQ(menu.title_left, 35);
    EXPECT_EQ(menu.count, 10);
    EXPECT_EQ(menu.hotkeys[0], 'C');
    EXPECT_EQ(menu.hotkeys[4], 'P');
    EXPECT_EQ(menu.hotkey_pos[4], 2);
    // Label item 2 has '.' in its hotkey slot.
    EXPECT_EQ(menu.hotkeys[2], '.');
}

TEST_F(MenuTest, DrawShowsFrameTitleItemsHighlightAndShadowInColour) {
    fill_rect(1, 1, 80, 25, 0x67, 0xB1);
    start(1);
    // Items start at row 8, one row per item, and their text runs from column 30 over 21 cells.
    EXPECT_EQ(row_text(6, 28, 7), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD");
    EXPECT_EQ(row_text(6, 35, 11), " Main Menu ");
    EXPECT_EQ(attr_at(35, 6), 0x3F) << "title: background of attr_normal, white";
    EXPECT_EQ(row_text(8, 30, 21), " Comprehension Test  ");
    EXPECT_EQ(attr_at(30, 8), 0x30);
    EXPECT_EQ(attr_at(31, 8), 0x3F) << "hotkey letter";
    EXPECT_TRUE(rect_has_attr(30, 9, 21, 1, 0x1F)) << "highlight on item 1, hotkey not marked";
    EXPECT_EQ(row_text(10, 30, 21), std::string(21, ' ')) << "blank label line";
    EXPECT_EQ(row_text(11, 30, 20), " Eye scanning drill ");
    EXPECT_TRUE(rect_has_attr(30, 11, 20, 1, 0x30)) << "labels have no hotkey";
    EXPECT_EQ(attr_at(32, 12), 0x3F) << "hotkey P after two spaces";
    EXPECT_EQ(row_text(19, 28, 25), "\xC8" + std::string(23, '\xCD') + "\xBC");
    // The shadow falls two columns right of the box and one row below it. Column 29 on row 20
    // keeps the background.
    EXPECT_TRUE(rect_has_attr(53, 7, 2, 14, 0x08)) << "right shadow strip";
    EXPECT_TRUE(rect_has_attr(30, 20, 23, 1, 0x08)) << "bottom shadow strip";
    EXPECT_EQ(attr_at(29, 20), 0x67);
}

TEST_F(MenuTest, MonochromeUsesItsOwnAttributesAndNoShadow) {
    mono_switch = true;
    screen_init();
    fill_rect(1, 1, 80, 25, 0x67, 0xB1);
    start(0);
    EXPECT_EQ(menu.attr_normal, 0x07);
    EXPECT_TRUE(rect_has_attr(30, 8, 21, 1, 0x70));
    EXPECT_EQ(attr_at(31, 9), 0x0F);
    EXPECT_EQ(attr_at(32, 9), 0x07);
    EXPECT_EQ(attr_at(53, 7), 0x67) << "no shadow";
}

struct MoveCase {
    const char* name;
    int start;
    std::vector<KeyCode> keys;
    int expected;
};

TEST_F(MenuTest, ArrowsMoveWrapAndSkipLabels) {
    // Labels at 2, 3 and 6 are stepped over: from 1, Down lands on 4. The round trip goes 1, 4, 5,
    // 7 and then back up to 5.
    const MoveCase cases[] = {
        {"down", 0, {down}, 1},
        {"down past two labels", 1, {down}, 4},
        {"up past two labels", 4, {up}, 1},
        {"down past one label", 5, {down}, 7},
        {"down wraps", 9, {down}, 0},
        {"up wraps", 0, {up}, 9},
        {"round trip", 0, {down, down, down, down, up}, 5},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen and menu for each case, so a highlight left by an earlier case cannot
        // pass the checks.
        clear_screen_cells();
        menu = main_menu_start();
        start(c.start);
        run_keys(c.keys);
        EXPECT_EQ(menu.current, c.expected);
        int row = 8 + c.expected;
        EXPECT_TRUE(rect_has_attr(30, row, 21, 1, 0x1F)) << "highlight drawn on the new item";
        int old_row = 8 + c.start;
        if (c.start != c.expected) {
            // Column 45 lies inside the item's row, away from the hotkey letter, so it shows the
            // plain item attribute.
            EXPECT_EQ(attr_at(45, old_row), 0x30) << "old item back to normal";
        }
    }
}

TEST_F(MenuTest, EndingKeysLeaveCurrentAndScan) {
    const struct {
        KeyCode key;
        uint8_t scan;
    } cases[] = {{enter, scan_enter}, {esc, scan_esc}, {f1, scan_f1}};
    for (auto c : cases) {
        menu = main_menu_start();
        start(1);
        backend.press(c.key.scan, c.key.ch);
        run_to_end([&] { menu_run(menu); });
        EXPECT_EQ(key_scan, c.scan);
        // An ending key leaves current where it was.
        EXPECT_EQ(menu.current, 1);
    }
}

TEST_F(MenuTest, HotkeyMovesAndShiftChooses) {
    start(0);
    backend.press(0x12, 'e');
    run_keys({});
    EXPECT_EQ(menu.current, 9) << "a letter alone moves the highlight, the menu stays open";

    menu = main_menu_start();
    start(0);
    // The third argument adds Shift: the same letter now chooses the item, ending the menu as
    // Enter would while key_char keeps the letter.
    backend.press(0x12, 'E', true);
    run_to_end([&] { menu_run(menu); });
    EXPECT_EQ(menu.current, 9);
    EXPECT_EQ(key_scan, scan_enter);
    EXPECT_EQ(key_char, 'E');
}

TEST_F(MenuTest, HotkeysSearchAfterCurrentFirstAndIgnoreOthers) {
    // Two items starting with H: presses alternate between them.
    std::snprintf(menu.items[8].text, sizeof menu.items[8].text, "%s", " Hints               ");
    start(0);
    backend.press(0x23, 'h');
    backend.press(0x23, 'h');
    run_keys({});
    // The search begins after current. From 0, the first 'h' finds item 7 and the second finds
    // item 8. The third wraps round to 7 again.
    EXPECT_EQ(menu.current, 8);
    backend.press(0x23, 'h');
    run_keys({});
    EXPECT_EQ(menu.current, 7);

    menu = main_menu_start();
    start(9);
    run_keys({{0x12, 'e'}, {0x2C, 'z'}, {0x03, '2'}, {0x34, '.'}});
    EXPECT_EQ(menu.current, 9) << "own hotkey, unknown letter, digit and punctuation change nothing";
}

TEST_F(MenuTest, DisabledItemsAreSkippedAndShownInTheirAttribute) {
    // Item 1 is drawn in 0x38, and Down from 0 passes it and labels 2 and 3 to reach 4.
    menu.enabled[1] = 0;
    start(0);
    EXPECT_TRUE(rect_has_attr(30, 9, 21, 1, 0x38)) << "no hotkey marking";
    run_keys({down});
    EXPECT_EQ(menu.current, 4);
    run_keys({{0x13, 'r'}});
    EXPECT_EQ(menu.current, 4) << "a disabled item's hotkey does not match";
}

TEST_F(MenuTest, ExitScansEndTheMenu) {
    menu.exit_scans[0] = 0x3C;  // F2
    start(0);
    backend.press(0x3C, 0);
    run_to_end([&] { menu_run(menu); });
    // A scan code listed in exit_scans ends the menu just as Enter or Esc does.
    EXPECT_EQ(key_scan, 0x3C);
}

TEST_F(MenuTest, InitCutsItemTextsAtTilde) {
    std::snprintf(menu.items[0].text, sizeof menu.items[0].text, "%s", " Short~and a long tail  ");
    start(0);
    EXPECT_STREQ(menu.items[0].text, " Short");
    // Width is the longest text plus four. The uncut 24-character text gives 28, just as the stock
    // 21-character items give 25.
    EXPECT_EQ(menu.width, 28) << "the longest length is taken before the cut";
}

}  // namespace
