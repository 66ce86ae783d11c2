/*
 * Drives the file requester through a scripted key backend against a temporary directory tree and
 * judges it by the screen grid and by the caller's path, mask and filename buffers. SetUp builds
 * the tree and points the path buffer at it. Each test queues keys, then either runs the requester
 * until it returns or stops it when the script has no key left, which leaves the window on screen
 * for inspection. The helpers read that screen back at fixed coordinates: which area has the
 * focus, where a list's bar sits, what an entry or field shows, and how often the "Reading
 * directory" box was drawn.
 */
#include "requester/file_requester.h"

#include <cstring>
#include <functional>
#include <string>

#include "screen/keys.h"
#include "support/directory_tree.h"
#include "support/key_script.h"
#include "support/test_support.h"

namespace {

// The window at its default place (21, 4).
constexpr int path_column = 29, path_row = 6, mask_row = 7;
// Row 8 shows the chosen file name while the file list has the focus; the name tests read 26
// columns from here.
constexpr int name_column = 33, name_row = 8;
// Each list shows 10 rows of 17 columns from first_entry_row; focus, bar_row and entry all scan
// that box.
constexpr int directory_column = 23, filename_column = 42, first_entry_row = 11;
// Passed as the requester's two colours; focus() and bar_row() find the bar by looking for the
// highlight attribute.
constexpr uint8_t attribute = 0x30, highlight = 0x1F;
// 27 characters wide, so the first test finds it at column 27, six columns into the 40-column top
// edge that starts at 21.
const char title[] = " Choose text file to load. ";

// A scripted backend that can change the file system just before a given
// key is handed over, as a user in another window might.
struct KeyHookPlatform : ScriptedPlatform {
    // Counts keys already given out; it is compared before the increment, so the hook runs just
    // before key number hook_before_key (0-based).
    size_t keys_handed = 0;
    // With hook_before_key = 3 the hook runs once, after three keys and before the fourth;
    // keys_handed only grows, so it never matches again.
    size_t hook_before_key = 0;
    // Left empty in most tests, so next_key then only counts.
    std::function<void()> hook;
    KeyCode next_key() override {
        if (hook && keys_handed == hook_before_key) hook();
        ++keys_handed;
        return ScriptedPlatform::next_key();
    }
};

// Tables of cases share one fixture instance, so each case resets the buffers it depends on before
// running.
class FileRequesterTest : public ScriptedTest {
protected:
    DataDirectories no_samples{{}};  // the lists hold the test's tree alone
    KeyHookPlatform script;
    TempDir dir;
    std::string root;  // the tree's directory as the requester shows it
    // Filled by SetUp through set_path; after Enter the tests expect it to hold a canonical path
    // ending in "/".
    char path[requester_path_capacity] = {};
    char mask[requester_mask_capacity] = "*.TXT";
    // A value no listing contains, so a test can tell whether the requester wrote the buffer (Esc
    // and refused choices must leave it).
    char filename[requester_name_capacity] = "keep.me";

    // (Parent Dir), alpha (holding inside.txt), beta; one.txt, two.txt, three.asc
    void SetUp() override {
        // The platform is installed before anything is drawn, so every frame and cursor change
        // lands in the script.
        ScriptedTest::SetUp();
        install_platform(&script);
        // Paints a known background (attribute 0x67) that shadow and restore checks compare
        // against.
        fill_rect(1, 1, 80, 25, 0x67, 0xB1);
        // Canonical, so it matches the path the requester shows and returns, with the trailing
        // separator the requester adds.
        root = canonical_path(dir.path()) + "/";
        make_dir(dir, "alpha");
        make_dir(dir, "beta");
        dir.write("alpha/inside.txt", "x");
        // three.asc is outside the default "*.TXT" mask, so the file list opens with two entries.
        for (const char* f : {"one.txt", "two.txt", "three.asc"}) dir.write(f, "x");
        // Done after the tree exists; the path buffer is the only input that points the requester
        // at it.
        set_path(root);
    }

    void set_path(const std::string& p) { std::strcpy(path, p.c_str()); }

    void requester(bool mask_editable) {
        // The zero coordinates leave the window at the default place the constants above describe.
        run_file_requester(0, 0, attribute, highlight, path, mask, filename, title, mask_editable);
    }
    // Runs the requester until it closes.
    void run_keys(std::string_view keys, bool mask_editable = true) {
        press_keys(script, keys);
        // run_to_end lets the requester close, so its buffers and key_scan hold the outcome and
        // the screen is restored.
        run_to_end([&] { requester(mask_editable); });
    }
    // Runs the requester until it waits for a key after `keys`.
    void run_until_waiting(std::string_view keys, bool mask_editable = true) {
        press_keys(script, keys);
        // Stops when the requester asks for a key past the script, leaving its window drawn so
        // focus and bar can be read.
        run_until_keys_run_out([&] { requester(mask_editable); });
    }

    // Where the focus is while the requester waits for a key.
    std::string focus() const {
        // A text field has the focus only while a visible cursor sits on its row; the lists hide
        // the cursor.
        if (script.shown_cursor.shape != CursorShape::hidden) {
            if (script.shown_cursor.row == path_row) return "PATH";
            if (script.shown_cursor.row == mask_row) return "MASK";
        }
        std::string found = "none";
        // With the cursor hidden, the focus is the list whose row carries the highlight; "none" if
        // neither list has a bar.
        for (int r = first_entry_row; r < first_entry_row + 10; ++r) {
            if (rect_has_attr(directory_column, r, 17, 1, highlight)) found = "DIRECTORY";
            if (rect_has_attr(filename_column, r, 17, 1, highlight)) found = "FILENAME";
        }
        return found;
    }

    // The row of the bar within its list, -1 without a bar.
    int bar_row(int column) const {
        // Returns the first highlighted row from the top, 0-based; the scroll tests also count
        // bars to show there is just one.
        for (int r = 0; r < 10; ++r)
            if (rect_has_attr(column, first_entry_row + r, 17, 1, highlight)) return r;
        return -1;
    }

    std::string entry(int column, int r) const {
        std::string text = row_text(first_entry_row + r, column, 17);
        // Trims trailing blanks; an all-blank row gives npos, and npos + 1 wraps to 0, so the
        // result is empty.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    std::string field(int row) const {
        // 31 columns cover the field's 30 shown characters and one more cell.
        std::string text = row_text(row, path_column, 31);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    // How often the "Reading directory" box was shown.
    int readings() const {
        // Counts frames rather than reads, so callers clear script.frames between cases to count
        // one run alone.
        int count = 0;
        for (const Frame& f : script.frames) {
            std::string text;
            // Reads 17 cells from index 23 of row 12 in each recorded frame, the place where the
            // box's text stands.
            for (int c = 24; c < 24 + 17; ++c) text += static_cast<char>(f.cells[12][c - 1].ch);
            if (text == "Reading directory") ++count;
        }
        return count;
    }

    // A path as its field shows it at rest: the end of a long one.
    static std::string at_rest(const std::string& path) {
        // Up to 30 characters show whole; a longer path shows a marker byte and its last 29
        // characters, 30 cells in all, e.g. a 40-character path keeps characters 12 to 40.
        return path.size() <= 30 ? path : "\xAE" + path.substr(path.size() - 29);
    }

    bool screen_shows(const std::string& text) const {
        // Searches the full 25 rows, so help text or a reason is found wherever the box draws it.
        for (int r = 1; r <= 25; ++r)
            if (row_text(r).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(FileRequesterTest, DrawsTheWindowReadsTheDirectoryAndRestoresTheScreen) {
    // Taken before any run, to check that a later closed requester puts every cell back.
    GridSnapshot before = snapshot_grid();
    run_until_waiting("");
    // The four corners put the window at columns 21 to 60 and rows 4 to 22.
    EXPECT_EQ(char_at(21, 4), 0xC9);
    EXPECT_EQ(char_at(60, 4), 0xBB);
    EXPECT_EQ(char_at(21, 22), 0xC8);
    EXPECT_EQ(char_at(60, 22), 0xBC);
    EXPECT_EQ(row_text(4, 27, 27), title);
    EXPECT_EQ(row_text(6, 23, 5), "Path:");
    EXPECT_EQ(row_text(7, 23, 5), "Mask:");
    EXPECT_EQ(row_text(8, 23, 9), "Filename:");
    EXPECT_EQ(char_at(22, 10), 0xDA);
    EXPECT_EQ(char_at(40, 21), 0xD9);
    EXPECT_EQ(char_at(41, 10), 0xDA);
    EXPECT_EQ(char_at(59, 21), 0xD9);
    EXPECT_EQ(row_text(10, 26, 11), "Directories");
    EXPECT_EQ(row_text(10, 46, 9), "Filenames");
    EXPECT_TRUE(rect_has_attr(21, 4, 40, 1, attribute));
    // The shadow falls one column right of the window and one row below it, starting two columns
    // in, so column 22 of row 23 keeps the background.
    EXPECT_EQ(attr_at(61, 5), 0x08) << "shadow";
    EXPECT_EQ(attr_at(23, 23), 0x08);
    EXPECT_EQ(attr_at(22, 23), 0x67);

    // The path field and both lists already show the tree at the first key wait, so the directory
    // was read before the first key.
    EXPECT_EQ(field(path_row), at_rest(root));
    EXPECT_EQ(field(mask_row), "*.TXT");
    EXPECT_EQ(entry(directory_column, 0), "(Parent Dir)");
    EXPECT_EQ(entry(directory_column, 1), "alpha");
    EXPECT_EQ(entry(directory_column, 2), "beta");
    EXPECT_EQ(entry(directory_column, 3), "");
    EXPECT_EQ(entry(filename_column, 0), "one.txt");
    EXPECT_EQ(entry(filename_column, 1), "two.txt");
    EXPECT_EQ(entry(filename_column, 2), "");
    EXPECT_EQ(focus(), "DIRECTORY");
    EXPECT_EQ(bar_row(directory_column), 0);
    EXPECT_EQ(script.shown_cursor.shape, CursorShape::hidden);

    EXPECT_EQ(readings(), 1);
    // The frame before the last is the one holding the reading box; the last frame is the finished
    // window.
    const Frame& reading = script.frames[script.frames.size() - 2];
    EXPECT_EQ(reading.cells[12][23].attr, 0xF4) << "Reading directory";
    EXPECT_EQ(reading.cells[12][41].attr, 0x74) << "-- Please wait.";

    // The open window from run_until_waiting is wiped and the background repainted so the screen
    // again equals `before`; the Esc run then must restore exactly that.
    clear_screen_cells();
    fill_rect(1, 1, 80, 25, 0x67, 0xB1);
    run_keys("{Esc}");
    EXPECT_TRUE(snapshot_grid() == before);
}

TEST_F(FileRequesterTest, MonochromeUsesItsOwnAttributesAndNoShadow) {
    // screen_init is called after setting the switch so the monochrome choice takes effect.
    mono_switch = true;
    screen_init();
    run_until_waiting("");
    // The requester's own monochrome attributes replace the ones passed in, for both the frame and
    // the bar.
    EXPECT_TRUE(rect_has_attr(21, 4, 40, 1, 0x07));
    EXPECT_TRUE(rect_has_attr(directory_column, first_entry_row, 17, 1, 0x70));
    // Outside the window the background stays as painted: no shadow is drawn.
    EXPECT_EQ(attr_at(61, 5), 0x67);
}

TEST_F(FileRequesterTest, AnEmptyPathOpensTheCurrentDirectory) {
    // Changes the working directory for the test's scope; the empty path then resolves to it.
    CurrentDirectory here(dir.path());
    set_path("");
    run_until_waiting("");
    EXPECT_EQ(field(path_row), at_rest(root));
    EXPECT_EQ(entry(directory_column, 1), "alpha");

    // Tab moves to the file list with its bar on the first file, so Enter chooses one.txt.
    run_keys("{Tab}{Enter}");
    EXPECT_EQ(key_scan, scan_enter);
    EXPECT_EQ(path, root);
    EXPECT_STREQ(filename, "one.txt");
}

TEST_F(FileRequesterTest, TheFocusTravelsAroundThePassableAreas) {
    struct Case {
        const char* name;
        const char* mask;
        // A path under root that does not exist, so the requester shows a folder it cannot read.
        bool tree;  // false: a path that does not exist
        bool mask_editable;
        const char* keys;
        const char* focus;
    } cases[] = {
        {"opening", "*.TXT", true, true, "", "DIRECTORY"},
        {"Tab", "*.TXT", true, true, "{Tab}", "FILENAME"},
        {"Tab twice", "*.TXT", true, true, "{Tab}{Tab}", "PATH"},
        {"Tab three times", "*.TXT", true, true, "{Tab}{Tab}{Tab}", "MASK"},
        {"Tab all round", "*.TXT", true, true, "{Tab}{Tab}{Tab}{Tab}", "DIRECTORY"},
        {"Shift-Tab", "*.TXT", true, true, "{S-Tab}", "MASK"},
        {"Shift-Tab twice", "*.TXT", true, true, "{S-Tab}{S-Tab}", "PATH"},
        {"Shift-Tab three times", "*.TXT", true, true, "{S-Tab}{S-Tab}{S-Tab}", "FILENAME"},
        {"Right", "*.TXT", true, true, "{Right}", "FILENAME"},
        {"Left", "*.TXT", true, true, "{Left}", "MASK"},
        {"Right and Left in PATH move its cursor", "*.TXT", true, true, "{Tab}{Tab}{Left}{Right}", "PATH"},
        {"Down in PATH", "*.TXT", true, true, "{Tab}{Tab}{Down}", "MASK"},
        {"Up in PATH", "*.TXT", true, true, "{Tab}{Tab}{Up}", "FILENAME"},
        {"Enter in PATH", "*.TXT", true, true, "{Tab}{Tab}{Enter}", "DIRECTORY"},
        {"Down in MASK", "*.TXT", true, true, "{S-Tab}{Down}", "DIRECTORY"},
        {"Up in MASK", "*.TXT", true, true, "{S-Tab}{Up}", "PATH"},
        {"Enter in MASK", "*.TXT", true, true, "{S-Tab}{Enter}", "DIRECTORY"},
        {"fixed mask: Tab from PATH", "*.TXT", true, false, "{Tab}{Tab}{Tab}", "DIRECTORY"},
        {"fixed mask: Down from PATH", "*.TXT", true, false, "{Tab}{Tab}{Down}", "DIRECTORY"},
        {"fixed mask: Shift-Tab from DIRECTORY", "*.TXT", true, false, "{S-Tab}", "PATH"},
        {"fixed mask: Left from DIRECTORY", "*.TXT", true, false, "{Left}", "PATH"},
        {"no files: Tab from DIRECTORY", "*.CMP", true, true, "{Tab}", "PATH"},
        {"no files: Shift-Tab from PATH", "*.CMP", true, true, "{Tab}{S-Tab}", "DIRECTORY"},
        {"no files: Up from PATH", "*.CMP", true, true, "{Tab}{Up}", "DIRECTORY"},
        {"unreadable path: opening on its way out", "*.TXT", false, true, "", "DIRECTORY"},
        {"unreadable path: Tab passes the empty file list", "*.TXT", false, true, "{Tab}", "PATH"},
        {"unreadable path: Tab from PATH", "*.TXT", false, true, "{Tab}{Tab}", "MASK"},
        {"unreadable path: Shift-Tab", "*.TXT", false, true, "{S-Tab}", "MASK"},
        {"unreadable path, fixed mask: Shift-Tab", "*.TXT", false, false, "{S-Tab}", "PATH"},
        {"unreadable path, fixed mask: Tab", "*.TXT", false, false, "{Tab}", "PATH"},
    };
    // Each case starts from a fresh requester run; path and mask are reset because cases before
    // may differ in them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::strcpy(mask, c.mask);
        set_path(c.tree ? root : root + "missing/");
        // Cleared so the fixed-mask check below looks only at this run's cursor moves.
        script.cursor_changes.clear();
        run_until_waiting(c.keys, c.mask_editable);
        EXPECT_EQ(focus(), c.focus);
        // With a fixed mask the cursor may be shown on any row but the mask's, checked over every
        // cursor change of the run.
        if (!c.mask_editable) {
            for (const CursorState& cursor : script.cursor_changes)
                EXPECT_TRUE(cursor.shape == CursorShape::hidden || cursor.row != mask_row)
                    << "a fixed mask is never edited";
        }
    }
}

TEST_F(FileRequesterTest, TheBarScrollsTheListByOneRow) {
    // Zero-padded so name order matches number order and the list reads d01 to d10 after beta.
    for (int i = 1; i <= 10; ++i) make_dir(dir, "d" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    std::string down10;
    // Ten Downs move the bar from index 0 to index 10 (d08) of the 13 entries, past the 10 visible
    // rows, so the list scrolls one row: alpha on top, bar on row 9.
    for (int i = 0; i < 10; ++i) down10 += "{Down}";
    struct Case {
        std::string keys;
        const char* top;
        int bar;
        const char* under_bar;
    } cases[] = {
        {"", "(Parent Dir)", 0, "(Parent Dir)"},
        {"{Up}", "(Parent Dir)", 0, "(Parent Dir)"},
        {"{Down}{Down}", "(Parent Dir)", 2, "beta"},
        {down10, "alpha", 9, "d08"},
        {down10 + "{Down}{Down}{Down}", "d01", 9, "d10"},
        {down10 + "{Down}{Down}{Down}{Down}", "d01", 9, "d10"},
        {down10 + "{Down}{Down}{Down}{Up}", "d01", 8, "d09"},
        {down10 + "{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}", "alpha", 0, "alpha"},
        {down10 + "{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}", "(Parent Dir)", 0, "(Parent Dir)"},
    };
    // The three extra Downs of later cases reach index 12 (d10), the last entry, with d01 on top;
    // a fourth Down has nothing left to move to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        run_until_waiting(c.keys);
        EXPECT_EQ(entry(directory_column, 0), c.top);
        EXPECT_EQ(bar_row(directory_column), c.bar);
        EXPECT_EQ(entry(directory_column, c.bar), c.under_bar);
        int bars = 0;
        // Exactly one highlighted row must remain after each scroll, whatever the key sequence.
        for (int r = 0; r < 10; ++r) bars += rect_has_attr(directory_column, first_entry_row + r, 17, 1, highlight);
        EXPECT_EQ(bars, 1);
    }
}

// Cases show that the list without the focus draws no bar, and that the name row is blank unless
// the file list has the focus; the bar's place is kept and restored on return.
TEST_F(FileRequesterTest, EachListKeepsItsBarAndTheNameShowsOnlyInFilename) {
    struct Case {
        const char* keys;
        const char* focus;
        int directory_bar, filename_bar;
        const char* name_display;
    } cases[] = {
        {"{Tab}{Down}", "FILENAME", -1, 1, "two.txt"},
        {"{Tab}{Down}{Tab}", "PATH", -1, -1, ""},
        {"{Tab}{Down}{Tab}{S-Tab}", "FILENAME", -1, 1, "two.txt"},
        {"{Down}{Tab}{S-Tab}", "DIRECTORY", 1, -1, ""},
        {"{Down}{Tab}{Tab}{Tab}{Tab}", "DIRECTORY", 1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        run_until_waiting(c.keys);
        EXPECT_EQ(focus(), c.focus);
        EXPECT_EQ(bar_row(directory_column), c.directory_bar);
        EXPECT_EQ(bar_row(filename_column), c.filename_bar);
        // Compares the whole 26-column name area, padded with blanks, so stale characters from a
        // longer name would fail.
        EXPECT_EQ(row_text(name_row, name_column, 26),
                  c.name_display + std::string(26 - std::strlen(c.name_display), ' '));
    }
}

TEST_F(FileRequesterTest, EnterOnAFileReturnsPathMaskAndName) {
    struct Case {
        const char* name;
        std::string start;
        const char* keys;
        std::string path;
        const char* mask;
        const char* filename;
    } cases[] = {
        {"a file", root, "{Tab}{Down}{Enter}", root, "*.TXT", "two.txt"},
        {"into a directory", root, "{Down}{Enter}{Tab}{Enter}", root + "alpha/", "*.TXT", "inside.txt"},
        {"up to the parent", root + "alpha/", "{Enter}{Tab}{Enter}", root, "*.TXT", "one.txt"},
        {"a path typed without its separator", root, "{Tab}{Tab}{End}{BS}{Enter}{Tab}{Enter}", root, "*.TXT",
         "one.txt"},
        {"a new mask", root, "{S-Tab}{End}{BS}{BS}{BS}ASC{Enter}{Tab}{Enter}", root, "*.ASC", "three.asc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset per case because the mask case changes the caller's mask buffer on Enter.
        std::strcpy(mask, "*.TXT");
        set_path(c.start);
        GridSnapshot before = snapshot_grid();
        run_keys(c.keys);
        EXPECT_EQ(key_scan, scan_enter);
        EXPECT_EQ(path, c.path);
        EXPECT_STREQ(mask, c.mask);
        EXPECT_STREQ(filename, c.filename);
        // Every cell is restored and the cursor hidden, whatever areas the keys passed through.
        EXPECT_TRUE(snapshot_grid() == before);
        EXPECT_EQ(script.shown_cursor.shape, CursorShape::hidden);
    }
}

TEST_F(FileRequesterTest, EscLeavesTheCallersBuffersAsTheyWere) {
    const char* cases[] = {
        "{Esc}",
        "{Tab}{Esc}",
        "{Tab}{Tab}{End}alpha{Esc}",
        "{S-Tab}{BS}{BS}{BS}ASC{Esc}",
        "{Down}{Enter}{Esc}",
        "{F1}{Esc}{Esc}",
    };
    // Edits to PATH or MASK and a change of folder must not reach the caller's buffers on Esc.
    for (const char* keys : cases) {
        SCOPED_TRACE(keys);
        GridSnapshot before = snapshot_grid();
        run_keys(keys);
        EXPECT_EQ(key_scan, scan_esc);
        EXPECT_EQ(path, root);
        EXPECT_STREQ(mask, "*.TXT");
        EXPECT_STREQ(filename, "keep.me");
        EXPECT_TRUE(snapshot_grid() == before);
    }
}

TEST_F(FileRequesterTest, HelpBoxClosesOnSpaceOrEscAndChangesNothingElse) {
    run_until_waiting("{Down}{F1}");
    EXPECT_TRUE(screen_shows(" This file requester contains four different areas. They are:"));
    EXPECT_TRUE(screen_shows("Press SPACE to continue."));
    EXPECT_TRUE(screen_shows("\x18\x19 - Moves the highlight up and down."));
    EXPECT_TRUE(screen_shows("Letter - Moves to the next entry that starts with it."));
    EXPECT_TRUE(screen_shows("PgUp PgDn - Moves the highlight a page up or down."));
    // The help text holds no drive section.
    EXPECT_FALSE(screen_shows("DRIVE")) << "no drives here";

    // Space and Esc close the help; "x" and Enter do not, so the third case closes it only at its
    // final space.
    for (const char* keys : {"{Down}{F1} ", "{Down}{F1}{Esc}", "{Down}{F1}x{Enter} "}) {
        SCOPED_TRACE(keys);
        // The previous run left its window and help box on screen; repainting stops the old text
        // from being found.
        fill_rect(1, 1, 80, 25, 0x67, 0xB1);  // the box left open above
        run_until_waiting(keys);
        EXPECT_FALSE(screen_shows("This file requester"));
        EXPECT_EQ(focus(), "DIRECTORY");
        // The bar set by Down before F1 stays on row 1 after the help closes.
        EXPECT_EQ(bar_row(directory_column), 1);
    }
}

TEST_F(FileRequesterTest, TheDirectoryIsReadAgainOnlyWhenPathOrMaskChanged) {
    struct Case {
        const char* name;
        std::string start;
        const char* keys;
        int readings;
        const char* focus;
        const char* first_file;
    } cases[] = {
        {"PATH left unchanged", root, "{Tab}{Tab}{Enter}", 1, "DIRECTORY", "one.txt"},
        {"PATH changed back before leaving", root, "{Tab}{Tab}{End}{BS}/{Tab}", 1, "MASK", "one.txt"},
        {"PATH changed", root, "{Tab}{Tab}{End}alpha{Enter}", 2, "DIRECTORY", "inside.txt"},
        {"PATH changed, help, then Tab", root, "{Tab}{Tab}{End}alpha{F1} {Tab}", 2, "MASK", "inside.txt"},
        {"MASK left unchanged", root, "{S-Tab}{Enter}", 1, "DIRECTORY", "one.txt"},
        {"MASK changed", root, "{S-Tab}{End}{BS}{BS}{BS}ASC{Tab}", 2, "DIRECTORY", "three.asc"},
        {"moving about the lists", root, "{Down}{Tab}{Down}{Up}{Tab}{Tab}{Tab}{F1} ", 1, "DIRECTORY", "one.txt"},
        {"a lower-case letter in a list", root, "c", 1, "DIRECTORY", "one.txt"},
        {"an unreadable path corrected", root + "missing/", "{End}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{Enter}", 2,
         "DIRECTORY", "one.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_path(c.start);
        // Cleared per case so readings() counts only this run's boxes, the opening read included.
        script.frames.clear();
        run_until_waiting(c.keys);
        EXPECT_EQ(readings(), c.readings);
        EXPECT_EQ(focus(), c.focus);
        EXPECT_EQ(entry(filename_column, 0), c.first_file);
    }
}

TEST_F(FileRequesterTest, SlashInAListReadsTheRoot) {
    // The "/" key in a list reads the root of the file system: a second reading, and no "(Parent
    // Dir)" on top.
    run_until_waiting("{Down}/");
    EXPECT_EQ(readings(), 2);
    EXPECT_EQ(field(path_row), "/");
    EXPECT_NE(entry(directory_column, 0), "(Parent Dir)");
    EXPECT_EQ(focus(), "DIRECTORY");
    EXPECT_EQ(bar_row(directory_column), 0);
}

// A letter moves the bar to the next entry that starts with it; PgUp, PgDn,
// Home and End move it by a page or to either end. None reads the folder.
TEST_F(FileRequesterTest, LettersAndPageKeysMoveTheBarInBothLists) {
    // Directories: (Parent Dir), alpha, b01 .. b12, beta, Cherry (16 entries).
    for (int i = 1; i <= 12; ++i) make_dir(dir, "b" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    // The list holds 16 entries, so it scrolls: "c" jumps from index 0 to Cherry at index 15,
    // which puts index 6 (b05) on top with the bar on row 9.
    make_dir(dir, "Cherry");
    // Matched by "*.TXT" regardless of case; the cases show the list sorted as apple, Blue, bold,
    // one, two.
    for (const char* f : {"apple.txt", "Blue.txt", "bold.txt"}) dir.write(f, "x");
    struct Case {
        const char* keys;
        const char* top;
        int bar;
        const char* under_bar;
        int column = directory_column;
    } cases[] = {
        {"b", "(Parent Dir)", 2, "b01"},
        {"B", "(Parent Dir)", 2, "b01"},
        {"bbb", "(Parent Dir)", 4, "b03"},
        {"c", "b05", 9, "Cherry"},
        {"cb", "b01", 0, "b01"},
        {"{End}a", "alpha", 0, "alpha"},
        {"q", "(Parent Dir)", 0, "(Parent Dir)"},
        {"{PgDn}", "b05", 4, "b09"},
        {"{PgDn}{PgDn}", "b05", 9, "Cherry"},
        {"{PgDn}{PgUp}", "(Parent Dir)", 0, "(Parent Dir)"},
        {"{Down}{Down}{PgUp}", "(Parent Dir)", 0, "(Parent Dir)"},
        {"{End}", "b05", 9, "Cherry"},
        {"{End}{Home}", "(Parent Dir)", 0, "(Parent Dir)"},
        {"{Tab}b", "apple.txt", 1, "Blue.txt", filename_column},
        {"{Tab}bb", "apple.txt", 2, "bold.txt", filename_column},
        {"{Tab}bbb", "apple.txt", 1, "Blue.txt", filename_column},
        {"{Tab}{End}", "apple.txt", 4, "two.txt", filename_column},
        {"{Tab}{End}{Home}", "apple.txt", 0, "apple.txt", filename_column},
        {"{Tab}{PgDn}", "apple.txt", 4, "two.txt", filename_column},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        script.frames.clear();
        run_until_waiting(c.keys);
        // Letters and page keys only move the bar, so the one reading is the opening one.
        EXPECT_EQ(readings(), 1);
        EXPECT_EQ(entry(c.column, 0), c.top);
        EXPECT_EQ(bar_row(c.column), c.bar);
        EXPECT_EQ(entry(c.column, c.bar), c.under_bar);
        int bars = 0;
        for (int r = 0; r < 10; ++r) bars += rect_has_attr(c.column, first_entry_row + r, 17, 1, highlight);
        EXPECT_EQ(bars, 1);
    }
}

TEST_F(FileRequesterTest, LongPathsAndMasksAreRefused) {
    // A directory whose path is 140 characters long, with a subdirectory that
    // fits and one that would make the path 150 characters long.
    std::string deep_name(140 - root.size() - 1, 'p');
    std::string deep = root + deep_name + "/";
    ASSERT_EQ(deep.size(), 140u);
    // 140 plus 10 characters, past the limit this test checks.
    make_dir(dir, deep_name + "/" + std::string(10, 'n'));
    make_dir(dir, deep_name + "/short");
    dir.write(deep_name + "/f.txt", "x");
    dir.write(deep_name + "/short/g.txt", "x");

    struct Case {
        const char* name;
        std::string start;
        const char* start_mask;
        const char* keys;
        std::string path;
        const char* filename;
    } cases[] = {
        {"a name that fits is entered", deep, "*.TXT", "{Down}{Down}{Enter}{Tab}{Enter}", deep + "short/", "g.txt"},
        {"a name that does not fit is not", deep, "*.TXT", "{Down}{Enter}{Tab}{Enter}", deep, "f.txt"},
        {"a caller's path of 149 characters is taken", deep + std::string(9, 'x'), "*.TXT",
         "{End}{Del}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{Enter}{Tab}{Enter}", deep, "f.txt"},
        {"a caller's path of 150 characters is not", deep + std::string(10, 'x'), "*.TXT", "{Tab}{Enter}", root,
         "one.txt"},
        {"a caller's mask of 14 characters is taken", root, "??????????.ASC", "{Tab}{Enter}", root, "three.asc"},
    };
    // Sets the working directory the refused 150-character path falls back to.
    CurrentDirectory here(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_path(c.start);
        std::strcpy(mask, c.start_mask);
        run_keys(c.keys);
        EXPECT_EQ(key_scan, scan_enter);
        EXPECT_EQ(path, c.path);
        EXPECT_STREQ(filename, c.filename);
    }

    set_path(deep);
    std::strcpy(mask, "*.TXT");
    run_until_waiting("{Down}{Enter}");
    // The entry with ten n's is refused with a message, and the focus stays in the directory list.
    EXPECT_TRUE(screen_shows("Path too long")) << "Enter on a folder that does not fit";
    EXPECT_EQ(focus(), "DIRECTORY");

    std::strcpy(mask, "???????????.TXT");
    run_until_waiting("{Tab}");
    // With the refused mask the field is empty and no file is listed, so Tab skips the file list
    // to PATH.
    EXPECT_EQ(field(mask_row), "") << "a mask of 15 characters is not taken over";
    EXPECT_EQ(focus(), "PATH") << "and lists no file";
}

TEST_F(FileRequesterTest, LongNamesAreCutOnTheScreenButChosenWhole) {
    std::string long_name = "a-file-name-much-longer-than-twenty-six.txt";
    dir.write(long_name, "x");
    run_until_waiting("{Tab}");
    // The 17-column entry keeps the first 16 characters and a marker byte in the last cell.
    EXPECT_EQ(entry(filename_column, 0), long_name.substr(0, 16) + "\xAF");
    EXPECT_EQ(char_at(filename_column + 17, first_entry_row), 0xB3) << "the list box's frame";
    // The name area shows 25 characters and a marker; the cell after the blank belongs to the
    // window.
    EXPECT_EQ(row_text(name_row, name_column, 28), long_name.substr(0, 25) + "\xAF \xBA");

    run_keys("{Tab}{Enter}");
    // What is cut on screen is returned whole.
    EXPECT_EQ(filename, long_name);
}

TEST_F(FileRequesterTest, ADirectoryGoneBeforeItIsEnteredPassesTheFocusOn) {
    make_dir(dir, "gone");
    // The directory list reads (Parent Dir), alpha, beta, gone, so three Downs reach gone and the
    // hook removes it before Enter is handed over.
    script.hook_before_key = 3;  // the Enter after three Downs
    script.hook = [&] { std::filesystem::remove(dir.path() + "/gone"); };
    run_until_waiting("{Down}{Down}{Down}{Enter}");
    // Enter still tries to read gone: a second reading, which fails and leaves only (Parent Dir)
    // in the list.
    EXPECT_EQ(readings(), 2);
    EXPECT_EQ(entry(directory_column, 0), "(Parent Dir)");
    EXPECT_EQ(entry(directory_column, 1), "");
    EXPECT_EQ(focus(), "DIRECTORY");
    EXPECT_EQ(field(path_row), at_rest(root + "gone/"));
    EXPECT_TRUE(screen_shows("file or directory")) << "the reason in the file list's place";
}

// A folder that cannot be read says why in the lists' place, keeps the way
// out and the path as typed; the PATH field then takes typing at its end.
TEST_F(FileRequesterTest, AFolderThatCannotBeReadSaysWhyAndKeepsTheTypedPath) {
    std::string typed = root + "missing";
    set_path(typed);
    run_until_waiting("");
    EXPECT_EQ(entry(directory_column, 0), "(Parent Dir)");
    std::string message;
    // The reason is spread over the file list's rows; joining the non-empty rows with a blank
    // rebuilds it.
    for (int r = 0; r < 10; ++r) message += entry(filename_column, r) + (entry(filename_column, r).empty() ? "" : " ");
    EXPECT_EQ(message, "Cannot read this folder: No such file or directory ");
    // The path is kept as typed, with a separator added.
    EXPECT_EQ(field(path_row), at_rest(typed + "/"));
    EXPECT_EQ(focus(), "DIRECTORY");

    run_until_waiting("{Tab}");
    EXPECT_EQ(focus(), "PATH");
    // The cursor stops after the last character, at most 29 columns in, so a long path puts it at
    // path_column + 29.
    int path_length = static_cast<int>(std::min<size_t>(typed.size() + 1, 29));
    EXPECT_EQ(script.shown_cursor.column, path_column + path_length) << "after the last character";

    // Eight backspaces remove "missing/" from the end of the path before alpha is typed.
    run_keys("{Tab}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}alpha{Enter}{Tab}{Enter}");
    EXPECT_EQ(path, root + "alpha/");
    EXPECT_STREQ(filename, "inside.txt");

    run_keys("{Enter}{Tab}{Enter}");
    EXPECT_EQ(path, root) << "(Parent Dir) climbs out";
}

// "(Samples)" under "(Parent Dir)" opens the shipped samples folder.
TEST_F(FileRequesterTest, SamplesUnderTheWayUpOpenTheShippedContent) {
    TempDir data;
    make_dir(data, "samples");
    data.write("samples/FERRY.TXT", "x");
    // Gives the requester a data directory with a samples folder; (Samples) then shows under
    // (Parent Dir).
    DataDirectories with_samples({data.path()});
    run_until_waiting("");
    EXPECT_EQ(entry(directory_column, 0), "(Parent Dir)");
    EXPECT_EQ(entry(directory_column, 1), "(Samples)");
    EXPECT_EQ(entry(directory_column, 2), "alpha");

    run_keys("{Down}{Enter}{Tab}{Enter}");
    EXPECT_EQ(key_scan, scan_enter);
    // Canonical with the trailing separator, as the root paths elsewhere.
    EXPECT_EQ(path, canonical_path(data.path() + "/samples") + "/");
    EXPECT_STREQ(filename, "FERRY.TXT");
}

// Enter on a typed path that cannot be read leaves the focus in PATH, the
// cursor after the typed text, for the user to correct it.
TEST_F(FileRequesterTest, EnterOnATypedPathThatCannotBeReadKeepsTheFocusInPath) {
    set_path(root);
    // Ctrl-E puts the cursor at the end, so "missing" is appended to root.
    run_until_waiting("{Tab}{Tab}{Ctrl-E}missing{Enter}");
    EXPECT_EQ(focus(), "PATH");
    EXPECT_EQ(entry(directory_column, 0), "(Parent Dir)");
    EXPECT_TRUE(screen_shows("file or directory")) << "the reason in the file list's place";
    std::string typed = root + "missing/";
    // Here the typed path already holds its separator, so no character is added, unlike in the
    // earlier unreadable-folder test.
    int path_length = static_cast<int>(std::min<size_t>(typed.size(), 29));
    EXPECT_EQ(script.shown_cursor.column, path_column + path_length) << "after the last character";
    EXPECT_NE(script.shown_cursor.shape, CursorShape::hidden);

    run_keys("{Ctrl-W}alpha{Enter}{Tab}{Enter}");
    EXPECT_EQ(path, root + "alpha/") << "Ctrl-W took the word typed wrong";
    EXPECT_STREQ(filename, "inside.txt");
}

// Back from the help, and after a folder could not be read, PATH takes
// typing at its end.
TEST_F(FileRequesterTest, BackFromTheHelpTypingAppendsToThePath) {
    // 40 characters make the path longer than the 30-cell field, so at rest it shows its end.
    std::string deep_name(40, 'd');
    make_dir(dir, deep_name);
    dir.write(deep_name + "/deep.txt", "x");
    set_path(root + deep_name + "/");
    run_until_waiting("");
    EXPECT_EQ(field(path_row), at_rest(root + deep_name + "/")) << "a long path shows its end";
    run_until_waiting("{Tab}{Tab}");
    // Arriving by Tab puts the cursor at the field's first column.
    EXPECT_EQ(script.shown_cursor.column, path_column) << "arriving by Tab, at the start";

    run_until_waiting("{Tab}{Tab}{F1} ");
    EXPECT_EQ(focus(), "PATH");
    // Back from the help, the cursor stands at the end, 29 columns in.
    EXPECT_EQ(script.shown_cursor.column, path_column + 29);

    set_path(root);
    // Typing after the help appends "alpha" to root rather than replacing or inserting at the
    // start.
    run_keys("{Tab}{Tab}{F1} alpha{Enter}{Tab}{Enter}");
    EXPECT_EQ(path, root + "alpha/");
    EXPECT_STREQ(filename, "inside.txt");
}

// Enter on a PATH that names a file the mask admits chooses the file.
TEST_F(FileRequesterTest, EnterOnATypedFileNameChoosesIt) {
    struct Case {
        const char* name;
        std::string typed;
        const char* keys;  // after the typed path
        bool chosen;
        std::string path;
        const char* filename;
        const char* focus = "";  // when nothing is chosen
    } cases[] = {
        {"a file the mask admits", root + "two.txt", "{Enter}", true, root, "two.txt"},
        {"in a subfolder", root + "alpha/inside.txt", "{Enter}", true, root + "alpha/", "inside.txt"},
        {"a file the mask does not admit: read as a folder, back to PATH", root + "three.asc", "{Enter}", false, "",
         "", "PATH"},
        {"a folder: read", root + "alpha", "{Enter}", false, "", "", "DIRECTORY"},
        {"no such file: back to PATH", root + "none.txt", "{Enter}", false, "", "", "PATH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_path(root);
        std::strcpy(filename, "keep.me");
        press_keys(script, "{Tab}{Tab}{End}");
        // One backspace per character of root empties the field before the new path is typed
        // whole.
        for (size_t i = 0; i < root.size(); ++i) press_keys(script, "{BS}");
        script.type(c.typed);
        press_keys(script, c.keys);
        // A chosen file closes the requester, so it must run to its end; otherwise it stays open
        // and waits.
        if (c.chosen) {
            run_to_end([&] { requester(true); });
            EXPECT_EQ(key_scan, scan_enter);
            EXPECT_EQ(path, c.path);
            EXPECT_STREQ(filename, c.filename);
            EXPECT_STREQ(mask, "*.TXT");
        } else {
            run_until_keys_run_out([&] { requester(true); });
            // A refused name leaves the caller's filename as it was.
            EXPECT_STREQ(filename, "keep.me");
            EXPECT_EQ(focus(), c.focus);
        }
    }
}

// Names in UTF-8 show their code-page-437 letters in the lists, the file
// name area and PATH; a name in another encoding its bytes. The name chosen
// is always the one on disk.
TEST_F(FileRequesterTest, UTF8NamesAreShownInTheirLettersAndChosenAsOnDisk) {
    // Two names in UTF-8 and one, ete, with a single non-ASCII byte that is not UTF-8.
    const std::string cafe = "Caf\xC3\xA9", resume = "r\xC3\xA9sum\xC3\xA9.txt", ete = "\xE9t\xE9.txt";
    make_dir(dir, cafe);
    dir.write(cafe + "/" + resume, "x");
    dir.write(ete, "x");
    make_dir(dir, "n\xC3\xA9");
    dir.write("n\xC3\xA9/x.txt", "x");

    run_until_waiting("");
    // The two UTF-8 bytes show as one screen byte, so the five-byte name fills four cells; Café is
    // index 3 after beta.
    EXPECT_EQ(entry(directory_column, 3), "Caf\x82");
    // The lone byte sorts after two.txt and is shown as it is.
    EXPECT_EQ(entry(filename_column, 2), ete) << "Latin-1 shows its bytes";

    run_until_waiting("{Down}{Down}{Down}{Enter}{Tab}");
    // The name row shows the converted letters, 10 cells and a blank.
    EXPECT_EQ(row_text(name_row, name_column, 11), "r\x82sum\x82.txt ");
    EXPECT_EQ(field(path_row), at_rest(root + "Caf\x82/"));
    run_keys("{Down}{Down}{Down}{Enter}{Tab}{Enter}");
    EXPECT_EQ(path, root + cafe + "/");
    // The returned path and name keep the UTF-8 bytes on disk, not the screen bytes.
    EXPECT_EQ(filename, resume);

    set_path(root);
    run_keys("{Tab}{Down}{Down}{Enter}");
    EXPECT_EQ(filename, ete);

    set_path(root);
    // The typed letter is converted back to UTF-8, so the folder on disk is found and read.
    run_until_waiting("{Tab}{Tab}{End}n{e-acute}{Enter}");
    EXPECT_EQ(entry(filename_column, 0), "x.txt") << "the typed letter reads the folder on disk";
    run_keys("{Tab}{Tab}{End}n{e-acute}{Enter}{Tab}{Enter}");
    EXPECT_EQ(path, root + "n\xC3\xA9/");

    set_path(root);
    // A typed path ending in a file name the mask admits chooses the file, the letters again
    // converted to the bytes on disk.
    run_keys("{Tab}{Tab}{End}Caf{e-acute}/r{e-acute}sum{e-acute}.txt{Enter}");
    EXPECT_EQ(path, root + cafe + "/") << "a typed file name in UTF-8";
    EXPECT_EQ(filename, resume);
}

}  // namespace
