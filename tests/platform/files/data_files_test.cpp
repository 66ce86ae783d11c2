#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/data_files.h"
#include "platform/files/files.h"
#include "support/test_support.h"

namespace {
void make_fifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }

void make_folder(const std::string& path) { std::filesystem::create_directory(path); }

// A pipe or folder of a data file's name counts as missing wherever it is,
// and the search goes on to the next place; opening one must never wait.
TEST(DataFiles, OnlyRegularFilesAreFound) {
    IsolatedDirectories dirs;
    const std::string second = dirs.data_dir.path() + "/more";
    make_folder(second);
    data_directories.push_back(second);

    make_fifo("WORDS.RCG");
    make_folder(dirs.data_dir.path() + "/WORDS.RCG");
    EXPECT_EQ(find_data_file("WORDS.RCG"), "");

    make_folder("LORIVANE.SCN");
    make_fifo(dirs.data_dir.path() + "/LORIVANE.SCN");
    const std::string regular = dirs.data_dir.write("more/LORIVANE.SCN", "image");
    EXPECT_EQ(find_data_file("LORIVANE.SCN"), regular);

    dirs.cwd_dir.write("HERE.TXT", "x");
    EXPECT_EQ(find_data_file("HERE.TXT"), "HERE.TXT");
}

TEST(DataFiles, OpenRegularFileRefusesPipesAndFolders) {
    TempDir dir;
    const std::string fifo = dir.path() + "/PIPE";
    make_fifo(fifo);
    EXPECT_EQ(open_regular_file(fifo.c_str()), -1);
    EXPECT_EQ(open_regular_file(dir.path().c_str()), -1);
    EXPECT_EQ(open_regular_file((dir.path() + "/NONE").c_str()), -1);
    const int fd = open_regular_file(dir.write("FILE", "x").c_str());
    EXPECT_GE(fd, 0);
    if (fd >= 0) ::close(fd);
}
}  // namespace
