#include "requester/requester_path.h"

#include <cstring>
#include <string>

#include "directory_tree.h"
#include "requester/file_requester.h"
#include "support/test_support.h"

namespace {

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
        char path[requester_path_capacity] = {};
        std::strcpy(path, c.before);
        cut_to_parent(path);
        EXPECT_STREQ(path, c.after) << c.before;
    }
}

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
        EXPECT_EQ(path, canonical_path(dir.path()));
    }
    std::string deep = make_dir(dir, std::string(100, 'd') + "/" + std::string(60, 'e'));
    CurrentDirectory here(deep);
    start_in_current_directory(path);
    EXPECT_STREQ(path, "./");
}

}  // namespace
