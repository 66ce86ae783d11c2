// Journals that cannot be used: each gives one notice, the exercise goes on,
// and no byte of an existing file is changed.

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "child_process.h"
#include "journal_fixture.h"

namespace {

// Files that are not, or not yet, this build's journal.
struct UnusableCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* notice_has;
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

void write_bytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void make_sql(const std::string& path, const char* sql) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

const UnusableCase unusable_cases[] = {
    {"Garbage", [](const std::string& p) { write_bytes(p, std::string(8192, '\x5a')); }, "damaged or not a journal"},
    {"CutShort",
     [](const std::string& p) {
         make_sql(p, "CREATE TABLE t (x); INSERT INTO t VALUES (randomblob(20000));");
         std::filesystem::resize_file(p, 1000);
     },
     "damaged or not a journal"},
    {"NewerVersion", [](const std::string& p) { make_sql(p, "CREATE TABLE future (x); PRAGMA user_version = 99;"); },
     "newer Lorivane"},
    {"AnotherProgramsDatabase", [](const std::string& p) { make_sql(p, "CREATE TABLE contacts (name);"); },
     "another program"},
};

class UnusableJournal : public JournalTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableJournal, IsLeftAsItIsAndTheJournalIsOffWithANotice) {
    GetParam().make(path);
    const std::string before = file_bytes(path);
    ASSERT_FALSE(before.empty());

    EXPECT_FALSE(journal_open(j, path));
    EXPECT_FALSE(journal_on(j));
    EXPECT_FALSE(journal_record_scan(j, sample_scan(1, 400))) << "the exercise goes on, nothing is written";
    const std::string notice = journal_take_notice(j);
    EXPECT_NE(notice.find("Journal off"), std::string::npos) << notice;
    EXPECT_NE(notice.find(GetParam().notice_has), std::string::npos) << notice;
    EXPECT_LE(notice.size(), 76u) << "one line of a message box";
    EXPECT_EQ(journal_take_notice(j), "") << "once a run";

    EXPECT_EQ(file_bytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableJournal, ::testing::ValuesIn(unusable_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The folder cannot be written (as any user but root): no journal, a notice
// that says results are not kept, nothing made.
TEST_F(JournalTest, AReadOnlyFolderGivesANoticeAndMakesNothing) {
    const std::string folder = dir.path() + "/locked";
    std::filesystem::create_directory(folder);
    chmod(dir.path().c_str(), 0755);  // the user nobody must reach the folder
    chmod(folder.c_str(), 0555);
    const std::string answer = in_child_process([&] {
        if (!drop_root_rights()) return std::string("cannot drop root rights");
        Journal mine;
        journal_open(mine, folder + "/lorivane/journal.sqlite3");
        return journal_take_notice(mine);
    });
    EXPECT_NE(answer.find("Journal off: cannot make its folder (Permission denied); nothing is kept."),
              std::string::npos)
        << answer;
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    chmod(folder.c_str(), 0755);
}

// A process that may not grow any file (RLIMIT_FSIZE at what is there)
// records like one on a full disk: the result is refused as a whole and the
// notice says it was not kept; the results before it stay.
TEST_F(JournalTest, AFullDiskLosesOnlyTheNewResultAndSaysSo) {
    ASSERT_TRUE(journal_open(j, path));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(journal_record_comprehension(j, sample_test(i, 300 + i)));
    journal_close(j);  // the last connection folds the write-ahead log into the file
    const std::string before = file_bytes(path);

    const std::string answer = in_child_process([&] {
        Journal mine;
        if (!journal_open(mine, path)) return "open: " + mine.notice;
        std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        const rlimit limit{0, 0};
        setrlimit(RLIMIT_FSIZE, &limit);
        if (journal_record_comprehension(mine, sample_test(99, 999))) return std::string("kept");
        return journal_take_notice(mine);
    });
    EXPECT_EQ(answer, "Journal: this result was NOT kept (the disk is full or cannot be written).");

    ASSERT_TRUE(journal_open(j, path)) << j.notice;
    const JournalContents back = journal_read_all(j);
    ASSERT_EQ(back.comprehension.size(), 3u);
    EXPECT_EQ(back.comprehension.back().words_per_minute, 302);
    EXPECT_EQ(file_bytes(path).substr(100), before.substr(100)) << "only the header's counters may move";
}

// Another copy holds the write lock past the busy timeout: this result is
// not kept, with a notice; once the lock is gone the next one is.
TEST_F(JournalTest, ALockHeldPastTheTimeoutLosesThatResultOnly) {
    ASSERT_TRUE(journal_open(j, path));
    ASSERT_TRUE(journal_record_scan(j, sample_scan(1, 400)));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(j.db, 50);

    EXPECT_FALSE(journal_record_scan(j, sample_scan(2, 500)));
    EXPECT_EQ(journal_take_notice(j), "Journal: this result was NOT kept (the journal stayed locked).");
    EXPECT_TRUE(journal_on(j)) << "a lock passes; the journal stays on";
    EXPECT_FALSE(journal_record_scan(j, sample_scan(3, 500)));
    EXPECT_EQ(journal_take_notice(j), "") << "one notice a run";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(journal_record_scan(j, sample_scan(4, 600)));
    const JournalContents back = journal_read_all(j);
    ASSERT_EQ(back.scans.size(), 2u);
    EXPECT_EQ(back.scans[1].scanned_at, 4);
}

// A copy of the trainer killed in the middle of writing a result (Ctrl-C
// that could not wait, a crash, SIGKILL): the results before it are whole,
// the half-written one is gone, and the next copy records as usual.
TEST_F(JournalTest, AKillHalfwayThroughAResultLeavesTheEarlierOnesWhole) {
    ASSERT_TRUE(journal_open(j, path));
    journal_close(j);
    const std::string answer = in_child_process([&] {
        Journal mine;
        journal_open(mine, path);
        for (int i = 0; i < 5; ++i) journal_record_scan(mine, sample_scan(i, 300 + i));
        sqlite3_exec(mine.db,
                     "BEGIN IMMEDIATE; INSERT INTO eye_scan (scanned_at, text, words_per_minute, box_width,"
                     " seconds_scanned) VALUES (99, 'HALF.ASC', 1, 1, 1);",
                     nullptr, nullptr, nullptr);
        std::raise(SIGKILL);
        return std::string("not killed");
    });
    EXPECT_EQ(answer, "child died");

    ASSERT_TRUE(journal_open(j, path)) << j.notice;
    EXPECT_TRUE(journal_record_scan(j, sample_scan(6, 306))) << "the dead copy's lock went with it";
    const JournalContents back = journal_read_all(j);
    ASSERT_EQ(back.scans.size(), 6u);
    for (const ScanResult& s : back.scans) EXPECT_NE(s.text, "HALF.ASC");
}

}  // namespace
