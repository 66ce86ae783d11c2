// An installed copy, run the way a user runs it: installed into a prefix of
// its own (with a space and a non-ASCII letter in its path), started from
// another folder in a pseudo-terminal, with nothing pointing it at the
// source tree.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "pty_session.h"
#include "support/run_process.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {
class InstalledCopy : public testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_dir = new TempDir;
        prefix = prefix_dir->path() +
                 "/my pre\xC3\xA9"
                 "fix";
        ProcessResult r = run_process({CMAKE_COMMAND, "--install", LORIVANE_BUILD_DIR, "--prefix", prefix});
        install_log = r.out + r.err;
        installed = r.exit_status == 0;
    }
    static void TearDownTestSuite() {
        delete prefix_dir;
        prefix_dir = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed) << install_log; }

    static std::string binary() { return prefix + "/bin/lorivane"; }

    static TempDir* prefix_dir;
    static std::string prefix;
    static std::string install_log;
    static bool installed;
    TempDir elsewhere;  // an empty current folder
};
TempDir* InstalledCopy::prefix_dir = nullptr;
std::string InstalledCopy::prefix;
std::string InstalledCopy::install_log;
bool InstalledCopy::installed = false;

// LORIVANE_DATA_DIR is unset unless `data_dir` names a value for it.
PtyOptions run_in(const std::string& directory, const std::string& data_dir = "") {
    PtyOptions options;
    options.directory = directory;
    options.env = {{"LORIVANE_DATA_DIR", data_dir}};
    return options;
}

// A sanitized build on a busy machine can take seconds to start and answer.
constexpr int patient_ms = 20000;

bool screen_has(PtySession& s, const std::string& text) {
    for (int r = 1; r <= 25; ++r)
        if (s.row_text(r).find(text) != std::string::npos) return true;
    return false;
}

TEST_F(InstalledCopy, PutsEveryFileInItsPlace) {
    for (const char* file :
         {"bin/lorivane", "share/lorivane/WORDS.RCG", "share/lorivane/LORIVANE.SCN", "share/lorivane/samples/BEES.CMP",
          "share/man/man1/lorivane.1.gz", "share/doc/lorivane/README.md", "share/doc/lorivane/LICENSE",
          "share/applications/lorivane.desktop"})
        EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;
}

TEST_F(InstalledCopy, RunsFromAnotherFolderAndFindsItsWordList) {
    PtySession s({binary(), "NT"}, run_in(elsewhere.path()));
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "Main Menu"); }, patient_ms)) << s.row_text(6);
    s.pump(100);
    s.send("\x1b[B");  // Down to "Recognizing Phrases"
    s.pump(100);
    s.send("\r");
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "SPACE"); }, patient_ms)) << "the drill's help page";
    s.pump(100);
    s.send(" ");
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "On which level"); }, patient_ms)) << "the level question";
    s.pump(100);
    s.send("\x1b");
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "Main Menu"); }, patient_ms));
    s.pump(100);
    s.send("\x1b");
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "sure"); }, patient_ms));
    s.pump(100);
    s.send("Y");
    int status = s.wait_exit(patient_ms);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(InstalledCopy, AMovedPrefixStillFindsItsData) {
    TempDir moved_parent;
    std::string moved = moved_parent.path() + "/moved";
    fs::copy(prefix, moved, fs::copy_options::recursive);
    ProcessResult r = run_process({moved + "/bin/lorivane", "--help"}, {"LORIVANE_DATA_DIR="}, elsewhere.path());
    EXPECT_NE(r.out.find("\n    " + moved + "/share/lorivane\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(LORIVANE_SOURCE_DATA_DIR), std::string::npos)
        << "an installed copy never uses the source tree";
    const std::string samples = fs::canonical(moved + "/share/lorivane/samples").string() + "/";
    EXPECT_NE(r.out.find("\n    " + samples + "\n"), std::string::npos) << "--help names the samples folder";
}

// Started in an empty folder, the requester offers the shipped articles.
TEST_F(InstalledCopy, TheRequesterOffersTheSamplesFromAnyFolder) {
    PtySession s({binary(), "NT"}, run_in(elsewhere.path()));
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "Main Menu"); }, patient_ms)) << s.row_text(6);
    s.pump(100);
    s.send("C");  // Shift-C: the comprehension test's help page
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "SPACE"); }, patient_ms));
    s.pump(100);
    s.send(" ");
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "(Samples)"); }, patient_ms)) << "offered in an empty folder";
    s.pump(100);
    s.send("\x1b[B");  // Down to "(Samples)"
    s.pump(100);
    s.send("\r");
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "BEES.CMP"); }, patient_ms)) << "the articles listed";
}

// A name with a letter the code page lacks is converted by the ICU module,
// which a moved copy finds in its own lib/ folder.
TEST_F(InstalledCopy, AMovedPrefixStillConvertsThroughItsModule) {
    TempDir moved_parent;
    std::string moved = moved_parent.path() + "/moved";
    fs::copy(prefix, moved, fs::copy_options::recursive);
    elsewhere.write("Erd\xC5\x91s.CMP", "x");
    PtySession s({moved + "/bin/lorivane", "NT"}, run_in(elsewhere.path()));
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "Main Menu"); }, patient_ms)) << s.row_text(6);
    s.pump(100);
    s.send("C");  // Shift-C: the comprehension test's help page
    ASSERT_TRUE(s.wait_for([&] { return screen_has(s, "SPACE"); }, patient_ms));
    s.pump(100);
    s.send(" ");
    EXPECT_TRUE(s.wait_for([&] { return screen_has(s, "Erdos.CMP") || screen_has(s, "ERDOS.CMP"); }, patient_ms))
        << "the file listed, its accent taken off";
    EXPECT_EQ(s.wait_exit(100), -1) << "still running";
}

TEST_F(InstalledCopy, WithoutAWordListNamesEveryPlaceItLooked) {
    TempDir moved_parent;
    std::string moved = moved_parent.path() + "/bare";
    fs::copy(prefix, moved, fs::copy_options::recursive);
    fs::remove(moved + "/share/lorivane/WORDS.RCG");
    TempDir not_a_folder;
    std::string file_as_dir = not_a_folder.write("plain-file", "x");
    PtySession s({moved + "/bin/lorivane", "NT"}, run_in(elsewhere.path(), file_as_dir));
    int status = s.wait_exit(patient_ms);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(s.wire.find("cannot read the word list WORDS.RCG (looked in ., " + file_as_dir + ", " + moved +
                          "/share/lorivane)"),
              std::string::npos)
        << s.wire.substr(s.wire.size() > 300 ? s.wire.size() - 300 : 0);
}
}  // namespace
