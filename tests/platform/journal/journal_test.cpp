// The journal on a real SQLite file: every kind of result written and read
// back, the file's modes, upgrades from older versions, two writers at once,
// and where the drills resume.

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "child_process.h"
#include "journal_fixture.h"
#include "platform/journal/journal_progress.h"
#include "platform/journal/journal_schema.h"

namespace {

// Returns only the permission bits, since 07777 drops the file-type bits that st_mode also holds.
// A path that cannot be stat'ed gives -1, so a missing file never equals an expected mode such as
// 0600.
int mode_of(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

TEST_F(JournalTest, EveryKindOfResultComesBackAsWritten) {
    ASSERT_TRUE(journal_open(j, path)) << j.notice;
    // The read-back checks expect the fixture's other values for this sample: 708 words in 120
    // seconds, with 8 of 10 questions right.
    ComprehensionResult test = sample_test(1'000, 412);
    test.article = "My \"best\", article.CMP";  // quotes and commas stay as they are
    ASSERT_TRUE(journal_record_comprehension(j, test));
    // The third argument marks the result invalid, and the second result must come back with valid
    // false.
    ASSERT_TRUE(journal_record_comprehension(j, sample_test(2'000, 300, false)));

    // The fields are id, started_at, start level, start flash, end level, end flash and the
    // series. An id of 0 means the run is not stored yet.
    RecognitionRun run{0, 3'000, 2, 200, 2, 200, {}};
    ASSERT_TRUE(journal_record_series(j, run, {2, 200, 9, "faster", 2, 150}));
    ASSERT_TRUE(journal_record_series(j, run, {2, 150, 4, "easier", 1, 150}));
    // Recording the first series stores the run and writes its new id back into `run`, so the
    // second series joins the same run.
    EXPECT_NE(run.id, 0);
    // The run's end takes the last series' level_after, which is 1. Its end flash becomes 150, as
    // the read-back below expects.
    EXPECT_EQ(run.end_level, 1);
    ASSERT_TRUE(journal_record_scan(j, sample_scan(4'000, 400, 12)));
    // Closing and reopening makes the reads below come from the file rather than from anything the
    // open journal still holds.
    journal_close(j);

    ASSERT_TRUE(journal_open(j, path));
    const JournalContents back = journal_read_all(j);
    ASSERT_EQ(back.comprehension.size(), 2u);
    // Results come back in the order they were written, so index 0 is the first test recorded.
    const ComprehensionResult& c = back.comprehension[0];
    EXPECT_EQ(c.article, test.article);
    // The stored hash is of the sample article's content, so renaming the article to a name full
    // of quotes and commas leaves the hash unchanged.
    EXPECT_EQ(c.article_hash, journal_article_hash("bees"));
    EXPECT_EQ(std::tie(c.taken_at, c.words, c.reading_seconds, c.words_per_minute, c.questions, c.right_answers),
              std::make_tuple(int64_t{1'000}, int64_t{708}, int64_t{120}, int64_t{412}, 10, 8));
    EXPECT_TRUE(c.valid);
    EXPECT_FALSE(back.comprehension[1].valid);

    ASSERT_EQ(back.recognition.size(), 1u);
    const RecognitionRun& r = back.recognition[0];
    EXPECT_EQ(std::tie(r.started_at, r.start_level, r.start_flash_ms, r.end_level, r.end_flash_ms),
              std::make_tuple(int64_t{3'000}, 2, 200u, 1, 150u));
    ASSERT_EQ(r.series.size(), 2u);
    EXPECT_EQ(r.series[0].adaptation, "faster");
    EXPECT_EQ(std::tie(r.series[1].level, r.series[1].flash_ms, r.series[1].right_answers, r.series[1].level_after),
              std::make_tuple(2, 150u, 4, 1));

    ASSERT_EQ(back.scans.size(), 1u);
    const ScanResult& s = back.scans[0];
    EXPECT_EQ(std::tie(s.scanned_at, s.text, s.words_per_minute, s.box_width, s.seconds_scanned, s.lines_covered),
              std::make_tuple(int64_t{4'000}, std::string("RIVER.ASC"), 400, 12, int64_t{95}, int64_t{40}));
}

TEST_F(JournalTest, FileIsPrivateAndKeptInWriteAheadMode) {
    ASSERT_TRUE(journal_open(j, path)) << j.notice;
    EXPECT_EQ(mode_of(path), 0600);
    // Each folder the journal had to create is owner-only as well, not just the file.
    EXPECT_EQ(mode_of(dir.path() + "/state/lorivane"), 0700);
    EXPECT_EQ(mode_of(dir.path() + "/state"), 0700) << "every folder the journal made";
    // The -wal file exists only once something has been written in write-ahead mode, so a scan is
    // recorded before its mode is checked.
    ASSERT_TRUE(journal_record_scan(j, sample_scan(1, 400)));
    EXPECT_EQ(mode_of(path + "-wal"), 0600);
    EXPECT_EQ(sql_number("PRAGMA user_version"), journal_schema_version);
    journal_close(j);
    // A separate plain SQLite connection is opened after closing, to show the write-ahead mode is
    // stored in the file itself and not only set by journal_open.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

// The journal's indexes by name, one line each, as a new journal has them
// and as an upgraded one must.
std::string index_names(const std::string& path) {
    sqlite3* db = nullptr;
    // The file is opened read-only so that listing the indexes cannot change the file it inspects.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    std::string names;
    // Sorting by name makes two journals compare equal whenever they have the same set of indexes,
    // whatever order they were created in.
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        names += reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + std::string("\n");
    sqlite3_finalize(s);
    sqlite3_close(db);
    return names;
}

// Journals as older versions left them: the first had no article hash and
// no lines covered, neither had the indexes the progress pages read by.
TEST_F(JournalTest, AnOlderJournalIsUpgradedInPlaceWithItsResults) {
    // A new journal is made first only to capture the index set that every upgraded journal must
    // end up with.
    ASSERT_TRUE(journal_open(j, path));
    journal_close(j);
    const std::string new_indexes = index_names(path);
    for (int version : {1, 2}) {
        SCOPED_TRACE("version " + std::to_string(version));
        // Each old version starts from an empty file, so no table from the new schema or the
        // previous pass survives.
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_TRUE(journal_create_schema_version(db, version));
        // The inserts name only the columns both old versions have: no article hash and no lines
        // covered.
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO comprehension (taken_at, article, words, reading_seconds, words_per_minute,"
                               " questions, right_answers, valid) VALUES (5, 'OWLS.CMP', 557, 90, 371, 10, 9, 1);"
                               "INSERT INTO eye_scan (scanned_at, text, words_per_minute, box_width, seconds_scanned)"
                               " VALUES (6, 'STARS.ASC', 240, 20, 60);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        // The file must report the old version before journal_open runs; otherwise the checks
        // below would not prove an upgrade happened.
        ASSERT_EQ(sql_number("PRAGMA user_version"), version);

        ASSERT_TRUE(journal_open(j, path)) << j.notice;
        EXPECT_EQ(sql_number("PRAGMA user_version"), journal_schema_version);
        EXPECT_EQ(index_names(path), new_indexes);
        ASSERT_TRUE(journal_record_comprehension(j, sample_test(7, 420)));
        const JournalContents back = journal_read_all(j);
        ASSERT_EQ(back.comprehension.size(), 2u);
        EXPECT_EQ(back.comprehension[0].article, "OWLS.CMP");
        // Rows from before the upgrade read back with an empty hash, while the row written after
        // it gets the real one.
        EXPECT_EQ(back.comprehension[0].article_hash, "") << "unknown for results from before the upgrade";
        EXPECT_EQ(back.comprehension[1].article_hash, journal_article_hash("bees"));
        ASSERT_EQ(back.scans.size(), 1u);
        // Lines covered was never recorded for the old scan, so it reads back as 0 while the old
        // values around it, such as 240 wpm, survive.
        EXPECT_EQ(back.scans[0].lines_covered, 0);
        EXPECT_EQ(back.scans[0].words_per_minute, 240);

        const ProgressQuery everything{0, 10};
        const ComprehensionFigures tests = journal_comprehension_figures(j, everything);
        // Both tests count as valid. The first one taken is the old row at time 5, and the best is
        // the new 420 wpm rather than the old 371.
        EXPECT_EQ(std::tie(tests.tests, tests.valid, tests.first_taken_at, tests.recent_valid),
                  std::make_tuple(int64_t{2}, int64_t{2}, int64_t{5}, int64_t{2}));
        EXPECT_EQ(tests.best.words_per_minute, 420);
        // The chart lists the same rows in the same order as journal_read_all.
        EXPECT_EQ(tests.chart, back.comprehension);
        EXPECT_EQ(journal_scan_figures(j, everything).chart, back.scans);
        journal_close(j);
    }
}

// Two copies of the trainer, each its own process and connection, record at
// the same time: every result of both is kept.
TEST_F(JournalTest, TwoWritersAtOnceBothKeepEveryResult) {
    // The journal is made once before forking, so neither child races the other to create the
    // tables.
    ASSERT_TRUE(journal_open(j, path));  // made once, so both children find the tables
    journal_close(j);
    constexpr int each = 150;
    // `first` offsets each writer's timestamps: one writes 0 to 149, the other 10000 to 10149. No
    // two rows share a scanned_at, which makes the distinct count below meaningful.
    auto writer = [&](int first) {
        return [&, first] {
            Journal mine;
            if (!journal_open(mine, path)) return "open: " + mine.notice;
            for (int i = 0; i < each; ++i)
                if (!journal_record_scan(mine, sample_scan(first + i, 300))) return "write: " + mine.notice;
            journal_close(mine);
            return std::string("ok");
        };
    };
    // Each writer runs in its own process. The answers come back in the order the writers were
    // given.
    const std::vector<std::string> answers = in_child_processes({writer(0), writer(10'000)});
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "ok"}));
    EXPECT_EQ(sql_number("SELECT count(*) FROM eye_scan"), 2 * each);
    // 300 distinct timestamps prove that no row was lost or written twice, not just that the total
    // happens to match.
    EXPECT_EQ(sql_number("SELECT count(DISTINCT scanned_at) FROM eye_scan"), 2 * each);
}

TEST_F(JournalTest, ResumeValuesAreWhereTheLastResultsStopped) {
    ASSERT_TRUE(journal_open(j, path));
    // With nothing recorded, every resume value is empty rather than a default.
    EXPECT_EQ(journal_last_level(j), std::nullopt);
    EXPECT_EQ(journal_last_flash_ms(j, 3), std::nullopt);
    EXPECT_EQ(journal_last_scan(j).has_value(), false);

    // The first run starts at time 10, the second at 20, so the second is the latest run.
    RecognitionRun first{0, 10, 3, 200, 3, 200, {}};
    ASSERT_TRUE(journal_record_series(j, first, {3, 200, 9, "faster", 3, 150}));
    ASSERT_TRUE(journal_record_series(j, first, {3, 150, 9, "harder", 4, 150}));
    RecognitionRun second{0, 20, 2, 250, 2, 250, {}};
    ASSERT_TRUE(journal_record_series(j, second, {2, 250, 3, "slower", 2, 400}));
    ASSERT_TRUE(journal_record_scan(j, sample_scan(30, 400, 15)));
    ASSERT_TRUE(journal_record_scan(j, sample_scan(31, 857, 22)));

    // The latest run's single series ended at level 2 with a flash of 400 ms.
    EXPECT_EQ(journal_last_level(j), 2) << "the level the latest run ended on";
    EXPECT_EQ(journal_last_flash_ms(j, 2), 400u);
    // Level 3's 150 comes from the first run, though a later run was recorded. Level 4 has 150
    // because a series ended there. Level 5 was never reached, so it has no value.
    EXPECT_EQ(journal_last_flash_ms(j, 3), 150u) << "each level keeps its own";
    EXPECT_EQ(journal_last_flash_ms(j, 4), 150u);
    EXPECT_EQ(journal_last_flash_ms(j, 5), std::nullopt);
    ASSERT_TRUE(journal_last_scan(j).has_value());
    // The scan at time 31 is the latest, so its 857 wpm and box width of 22 are the ones resumed.
    EXPECT_EQ(journal_last_scan(j)->words_per_minute, 857);
    EXPECT_EQ(journal_last_scan(j)->box_width, 22);
}

TEST_F(JournalTest, AnArticleIsKnownByItsBytesNotItsName) {
    EXPECT_EQ(journal_article_hash("same bytes"), journal_article_hash("same bytes"));
    // A one-byte difference in content must change the hash.
    EXPECT_NE(journal_article_hash("same bytes"), journal_article_hash("same bytez"));
    // Even empty content gives a hash of the fixed length of 16 characters.
    EXPECT_EQ(journal_article_hash("").size(), 16u);
}

TEST(JournalOff, EveryCallDoesNothing) {
    // A journal that was never opened: every write reports false, and every read is empty without
    // error.
    Journal off;
    RecognitionRun run;
    EXPECT_FALSE(journal_record_comprehension(off, sample_test(1, 1)));
    EXPECT_FALSE(journal_record_series(off, run, {}));
    EXPECT_FALSE(journal_record_scan(off, sample_scan(1, 1)));
    EXPECT_TRUE(journal_read_all(off).scans.empty());
    EXPECT_EQ(journal_last_level(off), std::nullopt);
    EXPECT_EQ(journal_take_notice(off), "") << "a journal nobody asked for has nothing to say";
}

}  // namespace
