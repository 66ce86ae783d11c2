/*
 * Drives the whole program from its entry on the scripted backend and checks the screens it
 * leaves: the start-up menu in colour and monochrome, the optional title image, the quit question,
 * the help and about pages, and each exercise's help page. Each test queues keys, runs the program
 * with the given command-line words until the script runs dry or the program ends, and then reads
 * cells, attributes and the frames recorded at each key wait. Tests that loop over cases reset the
 * recorded frames or screen before each case, so one case's output cannot satisfy the next case's
 * checks. The sys/stat.h include supplies mkfifo.
 */
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "app/main_menu.h"
#include "app/shell.h"
#include "program_fixture.h"
#include "screen/keys.h"
#include "support/key_codes.h"

namespace {

// Each constant bundles a scan code with its character, so one value can be passed to
// backend.press; yes and no are the answer keys of the quit question.
constexpr KeyCode esc = esc_key, enter = enter_key, space = space_key, f1 = f1_key, down = down_key, up = up_key,
                  yes = letter_key('y'), no = letter_key('n');

class StartupTest : public ProgramTest {
protected:
    // Keys are queued in the order given, and the program reads them in that order once it runs.
    void press(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) backend.press(k.scan, k.ch);
    }
};

// True for the cells the background fill must cover: all but the menu box (columns 28 to 52, rows
// 6 to 19), its shadow (columns 53 and 54 on rows 7 to 20, plus row 20 from column 30), the title
// row 1 and the status row 25. Coordinates are 1-based, as for char_at.
bool outside_menu_and_shadow(int col, int row) {
    bool menu = col >= 28 && col <= 52 && row >= 6 && row <= 19;
    bool shadow = (col >= 53 && col <= 54 && row >= 7 && row <= 20) || (row == 20 && col >= 30 && col <= 52);
    return !menu && !shadow && row != 1 && row != 25;
}

// No keys are queued, so the program stops at its first key wait, on the finished colour menu.
TEST_F(StartupTest, ColourMenuScreen) {
    run_program_until_keys_run_out({"NT"});
    EXPECT_EQ(row_text(1), std::string(title_bar));
    EXPECT_TRUE(rect_has_attr(1, 1, 80, 1, 0x1F));
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col)
            if (outside_menu_and_shadow(col, row)) {
                // ASSERT stops at the first wrong cell, so a bad fill reports one position instead
                // of up to 2000.
                ASSERT_EQ(char_at(col, row), 0xB1) << col << "," << row;
                ASSERT_EQ(attr_at(col, row), 0x67) << col << "," << row;
            }
    EXPECT_EQ(char_at(28, 6), 0xC9);
    EXPECT_EQ(char_at(52, 19), 0xBC);
    EXPECT_EQ(row_text(6, 35, 11), " Main Menu ");
    // The first item lies on row 8 across columns 30 to 50; item i lies on row 8 + i, which later
    // tests rely on.
    EXPECT_TRUE(rect_has_attr(30, 8, 21, 1, 0x1F)) << "highlight on the first item";
    EXPECT_EQ(attr_at(31, 9), 0x3F) << "hotkey R";
    EXPECT_TRUE(rect_has_attr(53, 7, 2, 14, 0x08));
    EXPECT_EQ(row_text(25, 1, 5), "\x18\x19 - ");
    EXPECT_EQ(attr_at(1, 25), 0x1F);
    EXPECT_EQ(attr_at(4, 25), 0x17);
    EXPECT_EQ(row_text(25, 72, 9), "F1 - Help");
    EXPECT_EQ(backend.shown_cursor.shape, CursorShape::hidden);
    ASSERT_FALSE(backend.frames.empty());
    EXPECT_EQ(backend.frames.front().cells[0][0].ch, 0xB1)
        << "without a title image the first screen is the background";
}

// Each word list spells M and NT in a different case and order, mixed with unrelated words, and
// each must still give monochrome.
TEST_F(StartupTest, MonochromeSwitchesInAnyCaseAndOrder) {
    for (auto words : {std::vector<std::string>{"m", "nt"}, {"NT", "M"}, {"extra", "Nt", "whatever", "m"}}) {
        SCOPED_TRACE(words[0]);
        // Each case starts from a fresh run, so the display mode and screen of the previous case
        // do not carry over.
        start_over();
        run_program_until_keys_run_out(words);
        EXPECT_FALSE(colour_display);
        EXPECT_TRUE(rect_has_attr(30, 8, 21, 1, 0x70)) << "highlight";
        EXPECT_EQ(attr_at(31, 9), 0x0F) << "hotkey";
        EXPECT_EQ(attr_at(40, 9), 0x07);
        // Without a shadow, the shadow's cells keep the background attribute that the colour test
        // expects outside the menu.
        EXPECT_EQ(attr_at(53, 7), 0x67) << "no shadow";
        // Colour codes are ignored: the line keeps the attribute in force,
        // the box attribute the word list's loading boxes left at start-up.
        EXPECT_TRUE(rect_has_attr(1, 25, 80, 1, 0x76)) << "markup colours are ignored";
        EXPECT_EQ(char_at(1, 3), 0xB1) << "title image skipped";
    }
}

// The image is a 7-byte header followed by 2000 character and attribute pairs, one per cell of the
// 80 x 25 screen in row order. For example, the last cell is i = 1999, and 1999 % 26 = 23, so it
// holds 'x'.
TEST_F(StartupTest, TitleImageShowsUntilAKeyIsPressed) {
    std::string image = "HEADER!";
    for (int i = 0; i < 2000; ++i) image += {static_cast<char>('a' + i % 26), 0x1E};
    dir.write("LORIVANE.SCN", image);
    press({space});
    run_program_until_keys_run_out({});
    // Key 0 is the space pressed at the title, so the frame shown at its wait is the image itself.
    const Frame& title = shown_at_key(0);
    EXPECT_EQ(frame_row_text(title, 1, 1, 3), "abc");
    EXPECT_EQ(title.cells[24][79].ch, static_cast<uint8_t>('a' + 1999 % 26));
    EXPECT_EQ(title.cells[24][79].attr, 0x1E);
    EXPECT_EQ(char_at(1, 3), 0xB1) << "the menu screen follows";
}

TEST_F(StartupTest, MissingOrShortTitleImageNeverStopsTheProgram) {
    run_program_until_keys_run_out({});
    EXPECT_EQ(backend.frame_of_key.size(), 0u);
    // Without a title file, the first key wait is already the menu's.
    EXPECT_EQ(row_text(6, 35, 11), " Main Menu ") << "no title file: straight to the menu";

    // A file shorter than an image still gets a title wait, but the screen shown there is blank:
    // every cell is a space with attribute zero.
    dir.write("LORIVANE.SCN", "short");
    forget_frames();
    press({space});
    run_program_until_keys_run_out({});
    const Frame& blank = shown_at_key(0);
    EXPECT_EQ(blank.cells[0][0], (Cell{' ', 0x00}));
    EXPECT_EQ(blank.cells[24][79], (Cell{' ', 0x00}));
}

// A folder showed a blank title that waited for a key; a pipe hung the start.
TEST_F(StartupTest, TitleImageThatIsNoRegularFileCountsAsMissing) {
    // A directory, and then a named pipe, take the title file's name in the temporary current
    // directory. Both must be passed over as if no file were there, and opening the pipe must not
    // block the start.
    std::filesystem::create_directory("LORIVANE.SCN");
    run_program_until_keys_run_out({});
    EXPECT_EQ(backend.frame_of_key.size(), 0u);
    EXPECT_EQ(row_text(6, 35, 11), " Main Menu ");

    std::filesystem::remove("LORIVANE.SCN");
    ASSERT_EQ(mkfifo("LORIVANE.SCN", 0600), 0);
    // Clearing the frames lets the second run's checks see only its own frames.
    backend.frames.clear();
    run_program_until_keys_run_out({});
    EXPECT_EQ(backend.frame_of_key.size(), 0u);
    EXPECT_EQ(row_text(6, 35, 11), " Main Menu ");
}

// Esc then Y must end with status 0, no error text, all 80 x 25 cells cleared to spaces with one
// attribute, the underline cursor back, and that cleared screen actually displayed.
TEST_F(StartupTest, EscThenYesEndsWithTheScreenClearedAndTheCursorBack) {
    press({esc, yes});
    ProgramResult result = run_program_to_end({"NT"});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(result.error.empty());
    for (int row = 1; row <= 25; ++row) ASSERT_EQ(row_text(row), std::string(80, ' '));
    EXPECT_TRUE(rect_has_attr(1, 1, 80, 25, 0x0F));
    EXPECT_EQ(backend.shown_cursor.shape, CursorShape::underline);
    EXPECT_EQ(backend.shown[0][0], (Cell{' ', 0x0F})) << "the cleared screen was shown";
}

// One way of answering the quit question: the keys queued, and whether the program must end.
struct QuitCase {
    const char* name;
    std::vector<KeyCode> keys;
    bool ends;
};

TEST_F(StartupTest, QuitQuestion) {
    // The ending cases use Y in either case, reached by Esc or by choosing the exit item. The
    // other cases answer N, press Esc again, or press other keys before N, none of which may end
    // the program.
    const QuitCase cases[] = {
        {"Esc then Y", {esc, yes}, true},
        {"Esc then upper-case Y", {esc, {0x15, 'Y'}}, true},
        {"Exit item then Y", {{0x12, 'E'}, enter, yes}, true},
        {"Esc then N", {esc, no}, false},
        {"Esc then Esc", {esc, esc}, false},
        {"Esc, other keys, then N", {esc, enter, space, {0x1E, 'a'}, no}, false},
    };
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        clear_screen_cells();
        for (KeyCode k : c.keys) backend.press(k.scan, k.ch);
        if (c.ends) {
            run_program_to_end({"NT"});
            // Row 6 holds the menu's top border while the program runs, so a blank row shows the
            // exit cleared the screen.
            EXPECT_EQ(row_text(6), std::string(80, ' '));
        } else {
            run_program_until_keys_run_out({"NT"});
            // Esc moves the highlight to the exit item first, and answering no must leave it
            // there.
            EXPECT_EQ(main_menu.current, item_exit);
            EXPECT_TRUE(rect_has_attr(30, 17, 21, 1, 0x1F)) << "highlight stays on the exit item";
            // Column 24, row 11 is the quit box's corner (see the next test); finding the
            // background fill there means the box was removed.
            EXPECT_EQ(char_at(24, 11), 0xB1) << "the quit box is gone";
        }
    }
}

TEST_F(StartupTest, QuitBoxSitsWhereItBelongs) {
    press({esc});
    run_program_until_keys_run_out({"NT"});
    EXPECT_EQ(char_at(24, 11), 0xDA);
    EXPECT_EQ(char_at(57, 15), 0xD9);
    EXPECT_EQ(row_text(12, 26, 30), "Are you sure you want to quit?");
    EXPECT_TRUE(rect_has_attr(30, 17, 21, 1, 0x1F)) << "Esc moved the highlight to the exit item first";
}

// Down first moves the highlight off the first item, so ending on the help item shows that F1
// moved it there.
TEST_F(StartupTest, F1AlwaysOpensTheMainHelpWithTheHighlightOnHelp) {
    press({down, f1});
    run_program_until_keys_run_out({"NT"});
    EXPECT_EQ(main_menu.current, item_help);
    EXPECT_EQ(char_at(2, 2), 0xDA) << "the help box is 77 x 23 at column 2, row 2";
    EXPECT_EQ(char_at(78, 24), 0xD9);
    EXPECT_EQ(row_text(3, 4, 10), "     The m");
    bool five_words = false, letter_patterns = false;
    // Every row inside the help box is searched, so the test does not depend on which row each
    // paragraph lands on.
    for (int row = 3; row <= 23; ++row) {
        five_words |=
            row_text(row, 3, 75).find("phrases of up to five words and then letter patterns") != std::string::npos;
        letter_patterns |= row_text(row, 3, 75).find("words, phrases and letter patterns.") != std::string::npos;
    }
    EXPECT_TRUE(five_words) << "the drill's paragraph speaks of phrases of up to five words";
    EXPECT_TRUE(letter_patterns);
}

// Keys are: the move (0), the open key (1) and the close key (2). Key 1's wait shows the menu with
// the highlight moved, key 2's wait shows the page, and the last frame is the menu after closing.
// That menu must match the one before the page, cell for cell.
TEST_F(StartupTest, PagesAndTheQuitQuestionLeaveTheScreenAsItWas) {
    // The highlight is first moved onto the item, then the page opens and closes.
    const struct {
        const char* name;
        KeyCode move;
        std::vector<KeyCode> open_and_close;
    } cases[] = {
        {"help", {0x23, 'h'}, {enter, space}},
        {"help by F1", {0x23, 'h'}, {f1, esc}},
        {"about", {0x1E, 'a'}, {enter, space}},
        {"quit question", {0x12, 'e'}, {enter, no}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        forget_frames();
        backend.press(c.move.scan, c.move.ch);
        for (KeyCode k : c.open_and_close) backend.press(k.scan, k.ch);
        run_program_until_keys_run_out({"NT"});
        const Frame& before = shown_at_key(1);
        const Frame& during = shown_at_key(2);
        const Frame& after = backend.frames.back();
        EXPECT_FALSE(same_cells(before, during)) << "the page was shown";
        EXPECT_TRUE(same_cells(before, after));
    }
}

TEST_F(StartupTest, AboutPageIsCentredWithOurNotices) {
    backend.press(0x1E, 'A', true);
    run_program_until_keys_run_out({"NT"});
    // The box's left edge is found by scanning row 9, so the check holds at whatever column
    // centring puts it; the text starts two columns inside.
    int box_left = 0;
    for (int col = 1; col <= 80 && !box_left; ++col)
        if (char_at(col, 9) == 0xDA) box_left = col;
    ASSERT_GT(box_left, 0) << "a 7-line box starts on row 9";
    EXPECT_EQ(row_text(10, box_left + 2, 8), "Lorivane");
    EXPECT_EQ(attr_at(box_left + 2, 10), 0x7F);
    EXPECT_EQ(attr_at(box_left + 2, 11), 0x71);
}

// Each exercise hotkey opens that exercise's help page. Esc there must return to the menu with the
// highlight on the item, paint nothing new and load no text.
TEST_F(StartupTest, ExercisesShowTheirHelpFirstAndEscThereGoesBackWithoutARepaint) {
    const struct {
        KeyCode hotkey;
        int item, box_column, box_row;
    } cases[] = {
        {{0x2E, 'C'}, item_comprehension, 5, 9},
        {{0x13, 'R'}, item_recognition, 1, 8},
        {{0x19, 'P'}, item_plain_scan, 1, 9},
        {{0x18, 'O'}, item_odv_scan, 1, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.hotkey.ch));
        forget_frames();
        // Clearing the events makes the search for the Esc read below see only this case.
        backend.events.clear();
        backend.press(c.hotkey.scan, c.hotkey.ch, true);
        backend.press(esc.scan, esc.ch);
        run_program_until_keys_run_out({"NT"});
        // Key 0 is the hotkey and key 1 is the Esc, so the wait for key 1 shows the help page.
        const Frame& help = shown_at_key(1);
        EXPECT_EQ(help.cells[c.box_row - 1][c.box_column - 1].ch, 0xDA) << "the help page's box";
        EXPECT_EQ(main_menu.current, c.item);
        EXPECT_EQ(char_at(c.box_column, c.box_row), 0xB1) << "the help page is gone";
        EXPECT_TRUE(rect_has_attr(30, 8 + c.item, 21, 1, 0x1F)) << "back in the menu on the item";
        size_t esc_at = 0;
        // esc_at ends on the last read of Esc; no frame may be waited for after it, which means
        // the menu was not painted again.
        for (size_t i = 0; i < backend.events.size(); ++i)
            if (backend.events[i].kind == ScriptEvent::key_read && backend.events[i].value == scan_esc) esc_at = i;
        for (size_t i = esc_at; i < backend.events.size(); ++i)
            EXPECT_NE(backend.events[i].kind, ScriptEvent::wait_frame) << "the menu screen is not painted again";
        // Backing out of the help page must load none of the three texts.
        EXPECT_FALSE(scan_text);
        EXPECT_FALSE(article_text);
        EXPECT_FALSE(question_text);
    }
}

}  // namespace
