/*
 * Checks the file requester's path helpers on a fixed-size buffer or on strings: cutting a path
 * back to its parent, appending a directory under a length limit, starting in the current
 * directory, and turning names between their bytes on disk and the form shown on screen and typed
 * back. Every group runs a table of cases and compares each result.
 */
#include "requester/requester_path.h"

#include <cstring>
#include <string>

#include "requester/file_requester.h"
#include "support/directory_tree.h"
#include "support/test_support.h"

namespace {

// Each input ends with a separator. The cut drops the last folder and keeps the separator before
// it, so "/texts/" leaves the root "/" and "texts/", with no earlier separator, leaves the empty
// string.
TEST(RequesterPath, ParentCutsBackToThePreviousSeparator) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"/texts/old/", "/texts/"},
        {"/texts/", "/"},
        {"texts/", ""},
        {"a/b/", "a/"},
        // Cutting a "." or ".." would go down or stay; these go up instead.
        {"../", "../.."},
        {"./", "./.."},
        {"/texts/../", "/texts/../.."},
    };
    for (const Case& c : cases) {
        // Zero-filled buffer of the capacity the helpers work in; strcpy relies on every case
        // fitting it.
        char path[requester_path_capacity] = {};
        std::strcpy(path, c.before);
        cut_to_parent(path);
        EXPECT_STREQ(path, c.after) << c.before;
    }
}

// Traced from the cases: 140 + 9 = 149 is appended but 140 + 10 = 150 is refused, and 1 + 148
// against 1 + 149 the same, so the sum must stay under 150. No separator is added, and a refused
// name leaves the path unchanged.
TEST(RequesterPath, ADirectoryIsAppendedOnlyWhileThePathStaysBelow150) {
    struct Case {
        int path_length, name_length;
        bool appended;
    } cases[] = {{140, 9, true}, {140, 10, false}, {1, 148, true}, {1, 149, false}};
    for (const Case& c : cases) {
        char path[requester_path_capacity] = {};
        std::string before(c.path_length, 'p');
        std::strcpy(path, before.c_str());
        std::string name(c.name_length, 'n');
        EXPECT_EQ(append_directory(path, name.c_str()), c.appended) << c.path_length << " + " << c.name_length;
        EXPECT_EQ(path, c.appended ? before + name : before);
    }
}

TEST(RequesterPath, StartsInTheCurrentDirectoryOrDotWhenThatIsTooLong) {
    TempDir dir;
    char path[requester_path_capacity] = {};
    {
        CurrentDirectory here(dir.path());
        start_in_current_directory(path);
        // Compared with the canonical form of the directory, so links in the temporary path do not
        // make the two differ.
        EXPECT_EQ(path, canonical_path(dir.path()));
    }
    // The nested folders add 100 + 1 + 60 = 161 characters to the temporary path, more than the
    // requester takes, so the start falls back to "./".
    std::string deep = make_dir(dir, std::string(100, 'd') + "/" + std::string(60, 'e'));
    CurrentDirectory here(deep);
    start_in_current_directory(path);
    EXPECT_STREQ(path, "./");
}

// "Café" in UTF-8, and "été" in Latin-1, which is no UTF-8.
const std::string cafe_utf8 = "Caf\xC3\xA9", cafe_shown = "Caf\x82";
const std::string ete_latin1 = "\xE9t\xE9";

// A name that reads as UTF-8 is shown letter by letter in the screen's code page, and a name with
// bytes that are not UTF-8 is shown as its bytes. The path check shows that each folder is judged
// on its own.
TEST(ScreenNames, UTF8NamesShowTheirCP437LettersAndOtherNamesTheirBytes) {
    struct Case {
        std::string on_disk, shown;
    } cases[] = {
        {"plain.txt", "plain.txt"},
        {cafe_utf8 + " r\xC3\xA9sum\xC3\xA9.CMP", cafe_shown + " r\x82sum\x82.CMP"},
        {ete_latin1 + ".txt", ete_latin1 + ".txt"},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "L\xA2"
         "dz"},  // a letter without a glyph loses its accent
    };
    for (const Case& c : cases) EXPECT_EQ(name_for_screen(c.on_disk), c.shown) << c.on_disk;
    EXPECT_EQ(path_for_screen(("/home/" + cafe_utf8 + "/" + ete_latin1 + "/").c_str()),
              "/home/" + cafe_shown + "/" + ete_latin1 + "/")
        << "each folder name on its own";
}

// The leading typed folders that still match how the on-disk path shows keep their disk bytes, and
// only the rest is turned back into UTF-8. For the lost accent, the typed folder matches the shown
// form, so the accented disk bytes return. Once a folder differs, as with b against a, everything
// from there is converted, and an empty on-disk path converts all of it.
TEST(ScreenNames, ATypedPathKeepsTheUnchangedFoldersOnDiskAndTypesTheRestInUTF8) {
    std::string lodz =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA";
    struct Case {
        const char* name;
        std::string typed, on_disk, path;
    } cases[] = {
        {"unchanged", "/a/" + cafe_shown + "/", "/a/" + cafe_utf8 + "/", "/a/" + cafe_utf8 + "/"},
        {"a name typed after a Latin-1 folder", "/a/" + ete_latin1 + "/n\x82", "/a/" + ete_latin1 + "/",
         "/a/" + ete_latin1 + "/n\xC3\xA9"},
        {"a folder shown with a lost accent",
         "/L\xA2"
         "dz/x",
         "/" + lodz + "/", "/" + lodz + "/x"},
        {"a folder changed: the rest is typed", "/b/" + cafe_shown, "/a/" + cafe_utf8 + "/", "/b/" + cafe_utf8},
        {"a relative path", cafe_shown, "", cafe_utf8},
    };
    for (const Case& c : cases) EXPECT_EQ(path_from_screen(c.typed, c.on_disk.c_str()), c.path) << c.name;
}

}  // namespace
