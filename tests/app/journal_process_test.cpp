// The journal and the whole program as processes: --progress and --csv from
// the shell, the journal off writing nothing, and on making its file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include "made_up_results.h"
#include "platform/journal/journal_text.h"
#include "pty_session.h"
#include "support/run_process.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int patient_ms = 20000;  // a sanitized build on a busy machine

// Searches the 25 terminal rows one at a time, so a text split across two rows is not found.
bool screen_has(PtySession& s, const std::string& text) {
    for (int r = 1; r <= 25; ++r)
        if (s.row_text(r).find(text) != std::string::npos) return true;
    return false;
}

// One --progress run: its arguments, the LANG it gets, a text the output must contain, and whether
// every output byte must be below 0x80.
struct ProgressCase {
    const char* name;
    std::vector<std::string> args;
    const char* lang;
    const char* out_has;
    bool ascii_only;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class ProgressCommand : public ::testing::TestWithParam<ProgressCase> {
protected:
    // Each case gets its own folder, so the journal file does not exist before the test writes it.
    TempDir dir;
    std::string path = dir.path() + "/journal.sqlite3";
};

TEST_P(ProgressCommand, PrintsTheJournalWithoutTakingOverTheScreen) {
    const ProgressCase& c = GetParam();
    Journal j;
    ASSERT_TRUE(journal_open(j, path));
    // Twenty made-up results are stored before the run, so the report has something to print.
    ASSERT_TRUE(record_made_up_results(j, made_up_results(20, journal_now())));
    journal_close(j);
    // The file's bytes are kept so the test can show that printing the report only reads the
    // journal.
    const std::string before = file_bytes(path);

    std::vector<std::string> argv = {LORIVANE_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // LC_ALL and LC_CTYPE are set empty so that LANG alone chooses the locale.
    const ProcessResult r = run_process(
        argv, {"LORIVANE_JOURNAL=" + path, std::string("LANG=") + c.lang, "LC_ALL=", "LC_CTYPE=", "TERM=dumb"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\x1b"), std::string::npos) << "no terminal control";
    if (c.ascii_only) {
        for (char ch : r.out) ASSERT_LT(static_cast<unsigned char>(ch), 0x80u);
    }
    EXPECT_EQ(file_bytes(path), before) << "reading changes nothing";
}

// Under a UTF-8 locale the report may draw block characters; under the C locale, and in the CSV
// form, every byte must be ASCII.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ProgressCommand,
    ::testing::Values(ProgressCase{"Utf8", {"--progress"}, "C.UTF-8", "\u2588", false},
                      ProgressCase{
                          "Ascii", {"--progress"}, "C", "Comprehension Test\n==================\n20 tests", true},
                      ProgressCase{"Csv",
                                   {"--progress", "--csv"},
                                   "C.UTF-8",
                                   "kind,when,name,article_hash,words,seconds,words_per_minute,",
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressCommandAlone, WithoutAJournalSaysSoAndMakesNone) {
    TempDir state;
    // LORIVANE_JOURNAL is set empty, and the error must then name the default path under
    // XDG_STATE_HOME.
    const ProcessResult r =
        run_process({LORIVANE_BINARY, "--progress"}, {"XDG_STATE_HOME=" + state.path(), "LORIVANE_JOURNAL="});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("lorivane: no journal at " + state.path() + "/lorivane/journal.sqlite3"), std::string::npos)
        << r.err;
    // Asking for progress must not create the lorivane folder or the journal file.
    EXPECT_TRUE(fs::is_empty(state.path()));
}

// The trainer in a terminal, through a drill's level question and out.
int run_a_session(const std::vector<std::string>& argv, const TempDir& state, const TempDir& home,
                  const std::string& journal_env) {
    PtyOptions options;
    // HOME and XDG_STATE_HOME point at fresh folders, so any file the run creates can be seen
    // afterwards.
    options.env = {{"XDG_STATE_HOME", state.path()}, {"HOME", home.path()}, {"LORIVANE_JOURNAL", journal_env}};
    PtySession s(argv, options);
    // Each key once its screen shows: keys typed while the program is busy are dropped.
    const std::pair<const char*, const char*> steps[] = {{"Main Menu", "\x1b[B"}, {"Main Menu", "\r"},
                                                         {"SPACE", " "},          {"On which level", "\x1b"},
                                                         {"Main Menu", "\x1b"},   {"sure", "Y"}};
    // Each step waits for its screen text, lets the output settle for 100 ms, then sends its keys:
    // Down and Enter open the second menu item, Space passes its help page, one Escape leaves the
    // level question and another the menu, and Y confirms quitting.
    for (auto [screen, keys] : steps) {
        if (!s.wait_for([&] { return screen_has(s, screen); }, patient_ms)) {
            ADD_FAILURE() << "waiting for " << screen << ", the screen shows:\n" << s.row_text(12);
            // A screen that never appears ends the session at once and returns -1 instead of an
            // exit status.
            return -1;
        }
        s.pump(100);
        s.send(keys);
    }
    return s.wait_exit(patient_ms);
}

TEST(JournalOff, AWholeRunWritesNoFile) {
    TempDir state, home;
    // LORIVANE_JOURNAL is empty and --journal is absent, so the whole run must leave both folders
    // empty.
    const int status = run_a_session({LORIVANE_BINARY, "NT"}, state, home, "");
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_TRUE(fs::is_empty(state.path()));
    EXPECT_TRUE(fs::is_empty(home.path()));
}

TEST(JournalOn, TheSwitchMakesAPrivateFileInTheStateFolder) {
    TempDir state, home;
    // The --journal switch alone turns the journal on; the file must appear under XDG_STATE_HOME
    // and nothing under HOME.
    const int status = run_a_session({LORIVANE_BINARY, "NT", "--journal"}, state, home, "");
    ASSERT_TRUE(WIFEXITED(status)) << status;
    const std::string file = state.path() + "/lorivane/journal.sqlite3";
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // Only the owner may read or write the journal file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(fs::is_empty(home.path()));
}

}  // namespace
