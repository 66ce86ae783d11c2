/*
 * Checks read_directory, which lists a folder into a DirList whose entries are linked both ways,
 * and the requester helpers that draw, count and search such a list. A listing puts "(Parent Dir)"
 * and, where a samples folder is found, "(Samples)" ahead of the folder's directories. The files
 * that match the mask follow, and the path buffer is given back as it was. make_list builds lists
 * by hand so the drawing and search tests need no files. EntryListTest covers the screen with a
 * known character and attribute, so any cell drawn outside the expected area shows.
 */
#include "requester/directory_listing.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "requester/file_requester.h"
#include "support/directory_tree.h"
#include "support/test_support.h"

namespace {

// Follows next from the first entry and collects the names in list order.
std::vector<std::string> names_of(const DirEntry* first) {
    std::vector<std::string> names;
    for (const DirEntry* e = first; e; e = e->next) names.push_back(e->name);
    return names;
}

// A list put together by hand, its names in the list's own block.
DirList make_list(const std::vector<std::pair<std::string, uint8_t>>& entries) {
    DirList list;
    for (const auto& entry : entries)
        list.names.insert(list.names.end(), entry.first.c_str(), entry.first.c_str() + entry.first.size() + 1);
    // All names go into the one block before any pointer is taken, since growing names could move
    // its storage. at then steps past each name and its terminator, and link_dir_list sets next
    // and previous.
    size_t at = 0;
    for (const auto& [name, attributes] : entries) {
        list.entries.push_back({list.names.data() + at, attributes, nullptr, nullptr});
        at += name.size() + 1;
    }
    link_dir_list(list);
    return list;
}

TEST(ReadDirectory, DirectoriesComeFirstAndTheMaskPicksOnlyFiles) {
    // With no data directories, no "(Samples)" entry is added, so each listing starts with the
    // parent alone.
    DataDirectories no_samples({});
    TempDir dir;
    make_mixed_tree(dir);
    // In every case the directories come first, in the same case-blind order whatever the mask,
    // and "notes.TXT" is among them. "b.txt" matches "*.TXT", so the mask ignores case.
    struct Case {
        const char* mask;
        std::vector<std::string> names;
    } cases[] = {
        {"*.TXT", {"(Parent Dir)", "link", "notes.TXT", "sub", "Zed", ".hid.txt", "A.TXT", "b.txt", "ro.txt"}},
        {"*.ASC", {"(Parent Dir)", "link", "notes.TXT", "sub", "Zed", "c.asc"}},
        {"*.CMP", {"(Parent Dir)", "link", "notes.TXT", "sub", "Zed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        char path[300] = {};
        std::string start = dir.path() + "/";
        std::strcpy(path, start.c_str());
        // Bytes beyond the terminator are '#' rather than zero, so a path not cut back to its own
        // terminator would read on into them in the check below.
        std::memset(path + start.size() + 1, '#', 20);
        DirList list = read_directory(path, c.mask);
        EXPECT_EQ(names_of(list.first()), c.names);
        EXPECT_EQ(path, start) << "the path is cut back";
        for (const DirEntry* e = list.first(); e; e = e->next) {
            if (e->next) {
                EXPECT_EQ(e->next->previous, e);
            }
            if (std::strcmp(e->name, "(Parent Dir)") == 0) {
                // 0x10 is the attribute bit these tests treat as a directory, as in make_list's
                // lists below.
                EXPECT_EQ(e->attributes, 0x10);
            }
        }
    }
}

// The mask is tried on the name as shown: "é01.txt" in UTF-8 is three
// letters before its dot, as "\xE901.txt" in Latin-1 is three bytes. Enough
// such names that the block holding the names as shown has to grow.
TEST(ReadDirectory, NamesBeyondASCIIMatchTheMaskAsShownAndKeepBothForms) {
    DataDirectories no_samples({});
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> expected = {{"(Parent Dir)", "(Parent Dir)"},
                                                                 {"ab1.txt", "ab1.txt"}};
    // Forty UTF-8 names, "é00.txt" to "é39.txt", each expected with its shown form, in which the
    // two-byte letter is a single byte.
    for (int i = 0; i < 40; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02d", i);
        dir.write(std::string("\xC3\xA9") + digits + ".txt", "x");
        expected.emplace_back(std::string("\xC3\xA9") + digits + ".txt", std::string("\x82") + digits + ".txt");
    }
    // This Latin-1 name is shown unchanged, and it is listed last because its first byte 0xE9 is
    // above 0xC3.
    expected.emplace_back(
        "\xE9"
        "01.txt",
        "\xE9"
        "01.txt");
    for (const char* name : {"ab1.txt", "abcd.txt",
                             "\xE9"
                             "01.txt",
                             "\xC3\xA9\xC3\xA9xx.txt"})
        dir.write(name, "x");

    char path[300] = {};
    std::strcpy(path, (dir.path() + "/").c_str());
    DirList list = read_directory(path, "???.TXT");
    std::vector<std::pair<std::string, std::string>> listed;
    for (const DirEntry* e = list.first(); e; e = e->next) listed.emplace_back(e->name, shown_name(*e));
    EXPECT_EQ(listed, expected);
}

// A big folder's files in the order of a plain reference: names folded to
// lower case compared whole, ties byte by byte. Drawn from few letters, so
// that many share their first eight bytes or differ only in case.
TEST(ReadDirectory, ABigFolderIsSortedLikeAPlainReference) {
    DataDirectories no_samples({});
    TempDir dir;
    std::set<std::string> names;
    const std::string letters = "aAbB-_~\xE9";
    // Each name's length, 1 to 14, comes from the seed before it advances, and each letter comes
    // from the seed's bits 16 and up after each step. The set drops repeats until there are 2000
    // names.
    for (uint32_t seed = 1; names.size() < 2000;) {
        std::string name;
        for (int length = 1 + static_cast<int>(seed % 14); length > 0; --length) {
            seed = seed * 1103515245u + 12345u;
            name += letters[(seed >> 16) % letters.size()];
        }
        names.insert(name);
    }
    std::vector<std::pair<std::string, std::string>> folded;
    for (const std::string& name : names) {
        dir.write(name, "x");
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        folded.emplace_back(lower, name);
    }
    // Pairs sort by the folded name and then by the real one, whose bytes compare as unsigned; so
    // "A" comes before "a", since 0x41 is below 0x61.
    std::sort(folded.begin(), folded.end());
    std::vector<std::string> expected = {"(Parent Dir)"};
    for (const auto& pair : folded) expected.push_back(pair.second);

    char path[300] = {};
    std::strcpy(path, (dir.path() + "/").c_str());
    // With mask "*" every file is listed, and the folder has no subfolders, so only the parent
    // comes before them.
    DirList list = read_directory(path, "*");
    EXPECT_EQ(names_of(list.first()), expected);
}

// A folder that cannot be read keeps only the way out, and says why.
TEST(ReadDirectory, TheRootHasNoParentAndAnUnreadableFolderOnlyItsWayOut) {
    DataDirectories no_samples({});
    TempDir dir;
    dir.write("file.txt", "x");
    struct Case {
        std::string path;
        int error;
        std::vector<std::string> names;  // empty: compare only the first entry
    } cases[] = {
        {"/", 0, {}},
        {dir.path() + "/missing/", ENOENT, {"(Parent Dir)"}},
        {dir.path() + "/file.txt/", ENOTDIR, {"(Parent Dir)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char path[300] = {};
        std::strcpy(path, c.path.c_str());
        int error = -1;
        // The third argument receives the reason the folder could not be read, or 0 for the root,
        // which can be read; starting it at -1 shows whether it was set.
        DirList listed = read_directory(path, "*.*", &error);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(path, c.path);
        ASSERT_NE(listed.first(), nullptr);
        // The root has no way up, so its first entry is a directory of its own rather than the
        // parent.
        if (c.names.empty()) {
            EXPECT_STRNE(listed.first()->name, "(Parent Dir)");
        } else {
            EXPECT_EQ(names_of(listed.first()), c.names);
        }
        EXPECT_EQ(listed.first()->attributes & 0x10, 0x10);
    }
}

// The shipped samples folder is one step from every other folder: right
// after the way up, or first where there is none; never in its own list, nor
// when no data directory holds one.
TEST(ReadDirectory, OffersTheSamplesFolderEverywhereElse) {
    TempDir data, other, elsewhere;
    make_dir(data, "samples");
    data.write("samples/A.TXT", "x");
    make_dir(other, "sub");
    // elsewhere/link points at the samples folder, so the listing through it counts as the samples
    // folder's own.
    std::filesystem::create_directory_symlink(data.path() + "/samples", elsewhere.path() + "/link");
    struct Case {
        const char* name;
        std::vector<std::string> data_dirs;
        std::string path;
        std::vector<std::string> names;  // empty: compare only the first two entries with "/"'s
    } cases[] = {
        {"another folder", {data.path()}, other.path() + "/", {"(Parent Dir)", "(Samples)", "sub"}},
        {"the samples folder itself", {data.path()}, data.path() + "/samples/", {"(Parent Dir)", "A.TXT"}},
        {"the samples folder through a link", {data.path()}, elsewhere.path() + "/link/", {"(Parent Dir)", "A.TXT"}},
        {"a folder that cannot be read", {data.path()}, other.path() + "/missing/", {"(Parent Dir)", "(Samples)"}},
        {"no samples folder", {other.path()}, other.path() + "/", {"(Parent Dir)", "sub"}},
        {"the root", {data.path()}, "/", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The data directories for this case, held for the life of dirs.
        DataDirectories dirs(c.data_dirs);
        char path[300] = {};
        std::strcpy(path, c.path.c_str());
        DirList listed = read_directory(path, "*.TXT");
        std::vector<std::string> names = names_of(listed.first());
        if (c.names.empty()) {
            // At the root, with no parent entry, "(Samples)" comes first.
            ASSERT_FALSE(names.empty());
            EXPECT_EQ(names.front(), "(Samples)");
        } else {
            EXPECT_EQ(names, c.names);
        }
        for (const DirEntry* e = listed.first(); e; e = e->next) {
            if (e->next) {
                EXPECT_EQ(e->next->previous, e);
            }
        }
    }
}

class EntryListTest : public ScriptedTest {
protected:
    void SetUp() override {
        ScriptedTest::SetUp();
        // Fills the whole 80 by 25 screen with character 0xB1 on attribute 0x67, so cells a
        // drawing leaves alone keep those values.
        fill_rect(1, 1, 80, 25, 0x67, 0xB1);
    }
};

TEST_F(EntryListTest, DrawsWindowsOfTenAndCountsToTheEnd) {
    std::vector<std::pair<std::string, uint8_t>> entries;
    for (int i = 1; i <= 25; ++i) entries.emplace_back("dir" + std::to_string(i), 0x10);
    // A file goes between dir3 and dir4. It is skipped and not counted, so dir16 is the 16th
    // directory although it is the 17th entry.
    entries.emplace(entries.begin() + 3, "between.txt", 0x20);
    DirList list{make_list(entries)};

    struct Case {
        int first, count;
        const char* top_row;
        const char* last_drawn;
        int rows_drawn;
    } cases[] = {{1, 25, "dir1", "dir10", 10}, {16, 10, "dir16", "dir25", 10}, {20, 6, "dir20", "dir25", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        fill_rect(1, 1, 80, 25, 0x67, 0xB1);
        // The result counts the entries of the kind from the first one drawn to the end, giving 25
        // from 1, 10 from 16 and 6 from 20, while at most ten are drawn.
        EXPECT_EQ(draw_entry_list(5, 3, 0x30, list.first(), c.first, kind_directory), c.count);
        EXPECT_EQ(row_text(3, 5, 17), std::string(c.top_row) + std::string(17 - std::strlen(c.top_row), ' '));
        EXPECT_EQ(row_text(3 + c.rows_drawn - 1, 5, 5), std::string(c.last_drawn));
        // Rows past the end are blanked in the list's attribute.
        for (int r = c.rows_drawn; r < 10; ++r) EXPECT_EQ(row_text(3 + r, 5, 17), std::string(17, ' '));
        EXPECT_TRUE(rect_has_attr(5, 3, 17, 10, 0x30));
        EXPECT_EQ(char_at(22, 3), 0xB1) << "nothing past the 17 cells";
        EXPECT_EQ(char_at(5, 13), 0xB1) << "nothing below the ten rows";
    }
}

TEST_F(EntryListTest, RowsKeepToTheirSeventeenCellsAndKinds) {
    DirList list{make_list({{"(Parent Dir)", 0x10},
                            {"README.TXT", 0x20},
                            {"TWELVE_CHARS", 0x10},
                            {"a-name-longer-than-seventeen.txt", 0x21},
                            {"exactly-17-chars.", 0x20},
                            {"empty", 0x22}})};
    // Only attribute 0x10 counts as a directory here, while 0x20, 0x21 and 0x22 are all files,
    // giving counts of 2 and 4.
    EXPECT_EQ(draw_entry_list(5, 3, 0x30, list.first(), 1, kind_directory), 2);
    EXPECT_EQ(row_text(3, 5, 18), "(Parent Dir)     \xB1");
    EXPECT_EQ(row_text(4, 5, 18), "TWELVE_CHARS     \xB1");
    EXPECT_EQ(draw_entry_list(5, 3, 0x30, list.first(), 1, kind_file), 4);
    EXPECT_EQ(row_text(3, 5, 18), "README.TXT       \xB1");
    EXPECT_EQ(row_text(4, 5, 18), "a-name-longer-th\xAF\xB1") << "a cut name ends with the marker";
    // A name of exactly 17 characters fills the row with no marker.
    EXPECT_EQ(row_text(5, 5, 18), "exactly-17-chars.\xB1");
    EXPECT_EQ(row_text(6, 5, 18), "empty            \xB1");
    EXPECT_EQ(row_text(7, 5, 17), std::string(17, ' '));

    fill_rect(1, 1, 80, 25, 0x67, 0xB1);
    // An empty list draws no names but still blanks all ten rows, and returns 0.
    EXPECT_EQ(draw_entry_list(5, 3, 0x30, nullptr, 1, kind_file), 0);
    EXPECT_TRUE(rect_has_attr(5, 3, 17, 10, 0x30));
    for (int r = 3; r < 13; ++r) EXPECT_EQ(row_text(r, 5, 17), std::string(17, ' '));
}

TEST(NthEntryOfKind, CountsOnlyEntriesOfItsKind) {
    DirList list{make_list({{"(Parent Dir)", 0x10}, {"sub", 0x10}, {"a.txt", 0x20}, {"b.txt", 0x21}})};
    struct Case {
        int n, kind;
        const char* name;  // none: no such entry
    } cases[] = {{1, kind_file, "a.txt"},    {2, kind_file, "b.txt"},
                 {3, kind_file, nullptr},    {1, kind_directory, "(Parent Dir)"},
                 {2, kind_directory, "sub"}, {3, kind_directory, nullptr}};
    for (const Case& c : cases) {
        // n counts from 1 among entries of the kind only, the parent counting as a directory; past
        // the last of them the result is null.
        DirEntry* found = nth_entry_of_kind(list.first(), c.n, c.kind);
        if (c.name)
            EXPECT_STREQ(found ? found->name : "(none)", c.name) << c.n << " of kind " << c.kind;
        else
            EXPECT_EQ(found, nullptr) << c.n << " of kind " << c.kind;
    }
    EXPECT_EQ(nth_entry_of_kind(nullptr, 1, kind_file), nullptr);
}

TEST(NextEntryStartingWith, FindsTheNextOfItsKindInEitherCaseAndWrapsRound) {
    DirList list{make_list({{"(Parent Dir)", 0x10},
                            {"beta", 0x10},
                            {"Bravo", 0x10},
                            {"apple.txt", 0x20},
                            {"Banana.txt", 0x20},
                            {"berry.txt", 0x20}})};
    struct Case {
        int kind, after;
        char letter;
        int found;
    } cases[] = {
        {kind_directory, 1, 'b', 2}, {kind_directory, 2, 'B', 3}, {kind_directory, 3, 'b', 2},
        {kind_directory, 1, 'p', 0}, {kind_file, 1, 'b', 2},      {kind_file, 3, 'B', 2},
        {kind_file, 2, 'a', 1},      {kind_file, 1, 'a', 1},      {kind_directory, 1, '(', 1},
    };
    // The result is the position, counted from 1 among entries of the kind, of the next one after
    // `after` whose first letter matches in either case; the search wraps round to the start, and
    // the result is 0 when nothing matches. From Bravo, 'b' wraps to beta at 2, and from apple,
    // 'a' comes round to apple itself.
    for (const Case& c : cases)
        EXPECT_EQ(next_entry_starting_with(list.first(), c.kind, c.after, c.letter), c.found)
            << "kind " << c.kind << " after " << c.after << " letter " << c.letter;
}

TEST_F(EntryListTest, TextFieldShowsThirtyCharactersInThirtyOneCells) {
    struct Case {
        std::string text;
        std::string cells;
    } cases[] = {
        {"*.TXT", "*.TXT" + std::string(26, ' ')},
        {"", std::string(31, ' ')},
        {std::string(30, 'p'), std::string(30, 'p') + " "},
        {"/start/" + std::string(33, 'e'), "\xAE" + std::string(29, 'e') + " "},
    };
    // Text of 30 characters or fewer is padded with spaces over the 31 cells. Longer text shows
    // 0xAE and then its last 29 characters, here 29 of the 33 e's.
    for (const Case& c : cases) {
        fill_rect(1, 1, 80, 25, 0x67, 0xB1);
        draw_text_field(10, 6, 0x30, c.text.c_str());
        EXPECT_EQ(row_text(6, 10, 32), c.cells + "\xB1");
        EXPECT_TRUE(rect_has_attr(10, 6, 31, 1, 0x30));
    }
}

}  // namespace
