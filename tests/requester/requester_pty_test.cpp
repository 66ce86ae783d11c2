// The file requester of the real program in a pseudo-terminal: UTF-8 names
// as the terminal shows them, and a letter typed in UTF-8 into PATH.

#include <gtest/gtest.h>

#include <string>

#include "pty_session.h"
#include "support/directory_tree.h"
#include "support/test_support.h"

namespace {

// The plain text item's requester stands at (21, 2): PATH on row 4, the
// lists from row 9, the file list from column 42.
constexpr int path_column = 29, path_row = 4, first_list_row = 9;

bool requester_shown(PtySession& s) { return s.row_text(first_list_row - 1).find("Directories") != std::string::npos; }



bool list_shows(PtySession& s, const std::string& text) {
    for (int r = first_list_row; r < first_list_row + 10; ++r)
        if (s.row_text(r).find(text) != std::string::npos) return true;
    return false;
}

TEST(RequesterInATerminal, UTF8NamesShowAndTypedLettersFindTheirFolder) {
    TempDir dir;
    make_dir(dir, "Caf\xC3\xA9");
    make_dir(dir, "n\xC3\xA9");
    dir.write("n\xC3\xA9/inside.asc", "x");
    PtyOptions options;
    options.directory = dir.path();
    PtySession s({LORIVANE_BINARY, "NT"}, options);
    ASSERT_TRUE(s.wait_for([&] { return s.row_text(6).find("Main Menu") != std::string::npos; }));
    // Shift and the item's letter: the plain text item's help page, then its
    // requester.
    ASSERT_TRUE(s.send_until("P", [&] { return s.shows("follow the moving window"); }));
    ASSERT_TRUE(s.send_until(" ", [&] { return requester_shown(s); }));
    EXPECT_TRUE(s.wait_for([&] { return list_shows(s, "Caf\xC3\xA9"); })) << "shown as the letter, not two glyphs";

    // Shift-Tab twice: MASK, then PATH, each taken as the field lights up in
    // the colour of editing. Back from the help, PATH takes typing at its end.
    const int at_rest_bg = s.cell(path_column, path_row).bg;
    auto editing = [&](int row) { return s.cell(path_column, row).bg != at_rest_bg; };
    ASSERT_TRUE(s.send_until("\x1b[Z", [&] { return editing(path_row + 1); }));
    ASSERT_TRUE(s.send_until("\x1b[Z", [&] { return editing(path_row); }));
    ASSERT_TRUE(s.send_until("\x1bOP", [&] { return s.shows("four different areas"); }));  // F1
    ASSERT_TRUE(s.send_until(" ", [&] { return !s.shows("four different areas") && editing(path_row); }));
    ASSERT_TRUE(s.send_until("n", [&] { return s.row_text(path_row).find("/n ") != std::string::npos; }));
    ASSERT_TRUE(s.send_until("\xC3\xA9", [&] { return s.row_text(path_row).find("/n\xC3\xA9") != std::string::npos; }))
        << s.row_text(path_row);
    s.send("\r");
    EXPECT_TRUE(s.wait_for([&] { return list_shows(s, "inside.asc"); })) << "the letter typed reads the folder on disk";
    EXPECT_NE(s.row_text(path_row).find("n\xC3\xA9/"), std::string::npos) << s.row_text(path_row);
}

}  // namespace
