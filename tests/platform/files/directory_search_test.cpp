/*
 * Tests wildcard matching of names, and directory search with filtering by attribute mask and
 * pattern. It also covers the sort order of the results, the root and current-directory cases,
 * error reporting and the regular-file check. Trees come from the support helpers TempDir and
 * make_mixed_tree, and listing reduces the results to name and attribute pairs so a whole listing
 * compares at once.
 */
#include "platform/files/directory_search.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/directory_tree.h"
#include "support/test_support.h"

namespace {

TEST(NameMatches, WildcardsActAsOnShortNamesInEitherCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.TXT", "story.txt", true},
        {"*.TXT", "STORY.TXT", true},
        {"*.txt", "Story.Txt", true},
        {"*.TXT", "a.b.txt", true},
        {"*.TXT", "story.txt.bak", false},
        {"*.TXT", "txt", false},
        {"*.CMP", "x.cmq", false},
        {"*.*", "README", true},
        {"*.*", "a.b", true},
        {"*.*", ".hidden", true},
        {"*", "a.b.c", true},
        {"READ*.*", "readme", true},
        {"*.", "README", true},
        {"*.", "a.txt", false},
        {"?.TXT", "a.txt", true},
        {"?.TXT", "ab.txt", false},
        {"FILE????.TXT", "file.txt", true},
        {"FILE????.TXT", "file12.txt", true},
        {"FILE????.TXT", "file12345.txt", false},
        {"F?LE", "FLE", false},
        {"a*b*c", "axxbyyc", true},
        {"a*b*c", "axxbyy", false},
        {"", "x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(name_matches(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
}

using Listing = std::vector<std::pair<std::string, int>>;

// Keeps only the name and attributes of each entry, in the order search_directory returns them.
Listing listing(const std::string& pattern_path, uint8_t search_attributes) {
    Listing names;
    for (const FoundEntry& e : search_directory(pattern_path.c_str(), search_attributes))
        names.emplace_back(e.name, e.attributes);
    return names;
}

// In these expectations directories carry 0x10, ordinary files 0x20, dot names add 0x02, and the
// broken link and the pipe carry 0x04. Mask 0x00 yields only ordinary files, and 0x10 adds
// directories.
TEST(SearchDirectory, ReportsByAttributeAndPatternSortedWithDotEntriesFirst) {
    TempDir dir;
    make_mixed_tree(dir);
    struct Case {
        const char* name;
        const char* pattern;
        uint8_t search;
        Listing expected;
    } cases[] = {
        {"directories and ordinary files",
         "*.*",
         0x10,
         {{".", 0x10},
          {"..", 0x10},
          {"A.TXT", 0x20},
          {"b.txt", 0x20},
          {"c.asc", 0x20},
          {"link", 0x10},
          {"notes.TXT", 0x10},
          {"ro.txt", 0x20},
          {"sub", 0x10},
          {"Zed", 0x10}}},
        {"every kind",
         "*.*",
         0x3F,
         {{".", 0x10},
          {"..", 0x10},
          {".git", 0x12},
          {".hid.txt", 0x22},
          {"A.TXT", 0x20},
          {"b.txt", 0x20},
          {"broken", 0x04},
          {"c.asc", 0x20},
          {"link", 0x10},
          {"notes.TXT", 0x10},
          {"pipe", 0x04},
          {"ro.txt", 0x20},
          {"sub", 0x10},
          {"Zed", 0x10}}},
        {"ordinary files only", "*.*", 0x00, {{"A.TXT", 0x20}, {"b.txt", 0x20}, {"c.asc", 0x20}, {"ro.txt", 0x20}}},
        {"a mask, every kind",
         "*.TXT",
         0x3F,
         {{".hid.txt", 0x22}, {"A.TXT", 0x20}, {"b.txt", 0x20}, {"notes.TXT", 0x10}, {"ro.txt", 0x20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE tags every failure in this loop with the case's name.
        EXPECT_EQ(listing(dir.path() + "/" + c.pattern, c.search), c.expected);
    }
}

// The order against a plain reference: names folded to lower case compared
// whole, ties byte by byte. Long shared prefixes, short names, case-only
// differences and bytes above 0x7F.
TEST(SearchDirectory, SortsByNameInEitherCaseLikeAPlainReference) {
    TempDir dir;
    std::vector<std::string> names = {"chapter-twelve-b",
                                      "CHAPTER-twelve-a",
                                      "chapter-TWELVE-A",
                                      "chapter-twelve",
                                      "chapter-twelve-",
                                      "chapter",
                                      "Chap",
                                      "a",
                                      "B",
                                      "b",
                                      "\xC3\xA9t\xC3\xA9",
                                      "_x",
                                      "~y"};
    for (const std::string& name : names) dir.write(name, "x");
    // tolower on an unsigned char leaves bytes above 0x7F unchanged in the default locale, so the
    // UTF-8 name sorts after "~y".
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
        // Ties fall back to raw bytes, so "CHAPTER-twelve-a" comes before "chapter-TWELVE-A"
        // because 'C' is below 'c'; "_x" sorts before "a" since '_' is below 'a'.
        return lower(a) != lower(b) ? lower(a) < lower(b) : a < b;
    });
    // The dot entries are expected ahead of every name, whatever their byte order.
    expected.insert(expected.begin(), {".", ".."});
    std::vector<std::string> listed;
    for (const FoundEntry& e : search_directory((dir.path() + "/*").c_str(), 0x3F)) listed.push_back(e.name);
    EXPECT_EQ(listed, expected);
}

TEST(SearchDirectory, TheRootHasNoDotEntries) {
    // The listing must not be empty, or the loop below would pass without checking anything.
    Listing root = listing("/*.*", 0x10);
    ASSERT_FALSE(root.empty());
    for (const auto& [name, attributes] : root) {
        EXPECT_NE(name, ".");
        EXPECT_NE(name, "..");
    }
}

TEST(SearchDirectory, WithoutASeparatorSearchesTheCurrentDirectory) {
    TempDir dir;
    dir.write("one.txt", "1");
    dir.write("two.asc", "2");
    CurrentDirectory here(dir.path());
    EXPECT_EQ(listing("*.TXT", 0x3F), (Listing{{"one.txt", 0x20}}));
    // Checks that the working directory is still the temporary folder once the search is done.
    EXPECT_EQ(current_directory(), canonical_path(dir.path()));
}

TEST(SearchDirectory, ADirectoryThatCannotBeReadGivesNothingAndItsReason) {
    TempDir dir;
    dir.write("file", "x");
    struct Case {
        std::string pattern_path;
        int error;
    } cases[] = {{dir.path() + "/missing/*.*", ENOENT}, {dir.path() + "/file/*.*", ENOTDIR}, {dir.path() + "/*", 0}};
    for (const Case& c : cases) {
        int error = -1;
        std::vector<FoundEntry> found = search_directory(c.pattern_path.c_str(), 0x3F, &error);
        EXPECT_EQ(error, c.error) << c.pattern_path;
        // A result is empty exactly when an error was reported; the readable folder holds "file",
        // so its listing has entries.
        EXPECT_EQ(found.empty(), c.error != 0) << c.pattern_path;
    }
}

TEST(IsRegularFile, OnlyFilesAndLinksToFiles) {
    TempDir dir;
    make_mixed_tree(dir);
    std::filesystem::create_symlink(dir.path() + "/b.txt", dir.path() + "/to-file");
    // Links are followed: a link to a file counts as regular, while a link to a folder, a broken
    // link, a pipe or a missing name do not.
    for (auto [name, regular] : {std::pair{"b.txt", true},
                                 {"to-file", true},
                                 {"sub", false},
                                 {"link", false},
                                 {"broken", false},
                                 {"pipe", false},
                                 {"missing", false}})
        EXPECT_EQ(is_regular_file((dir.path() + "/" + name).c_str()), regular) << name;
}

}  // namespace
