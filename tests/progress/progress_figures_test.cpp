// The progress pages' figures as the journal's queries give them, from real
// journal files: the same as worked out from every result in memory, for
// journals of every shape the pages meet, and as counted by hand where ties,
// the 30-day boundary and runs out of time order decide them.

#include <gtest/gtest.h>

#include "made_up_results.h"
#include "progress/progress_pages.h"
#include "progress_reference.h"
#include "support/test_support.h"

namespace {

// A fixed clock, so the 30-day boundary and every offset below fall on exact seconds.
constexpr int64_t now = 1'765'000'000;
constexpr int64_t day = 24 * 3600;

// Equal speeds, none valid, the 30-day boundary exactly, a result ahead of
// the clock, and results and runs written out of time order.
JournalContents awkward_journal() {
    JournalContents c;
    // Written as B, A, C, D; by time, A comes first, then D one second before the boundary, then B
    // and C at the same second. Three share 400 wpm and none is valid.
    c.comprehension = {
        {now - 30 * day, "B.CMP", "b", 500, 60, 400, 10, 5, false},
        {now - 40 * day, "A.CMP", "a", 500, 60, 400, 10, 6, false},
        {now - 30 * day, "C.CMP", "c", 500, 60, 400, 10, 4, false},
        {now - 30 * day - 1, "D.CMP", "d", 500, 60, 300, 0, 0, false},
    };
    // Written out of time order, at 10, 50, 30 and 31 days back, with seven series between them.
    c.recognition = {
        {0,
         now - 10 * day,
         2,
         300,
         2,
         300,
         {{2, 300, 9, "faster", 2, 200}, {2, 200, 8, "faster", 2, 150}, {2, 150, 3, "slower", 2, 300}}},
        {0, now - 50 * day, 2, 150, 2, 150, {{2, 150, 9, "harder", 3, 150}}},
        {0, now - 30 * day, 4, 900, 4, 900, {{4, 900, 5, "slower", 4, 1000}}},
        {0, now - 31 * day, 1, 20, 1, 20, {{1, 20, 10, "best", 1, 20}, {1, 20, 10, "best", 1, 20}}},
    };
    // By time the order is Z (exactly 30 days old), Y, X, then AHEAD a day after now; Y and Z
    // share 700 wpm.
    c.scans = {
        {now - 2 * day, "X.ASC", 500, 15, 61, 1},
        {now - 3 * day, "Y.ASC", 700, 15, 3600, 2},
        {now - 30 * day, "Z.ASC", 700, 15, 59, 0},
        {now + day, "AHEAD.ASC", 10, 15, 5, 3},
    };
    return c;
}

// Every result older than 30 days: nothing recent to compare.
JournalContents old_journal() {
    // Ends 100 days before now, so nothing falls inside the last 30 days of progress_query(now).
    JournalContents c = made_up_results(5, now - 100 * day);
    c.comprehension[2].valid = true;
    return c;
}

struct JournalCase {
    const char* name;
    JournalContents contents;
};

class ProgressFigures : public ::testing::TestWithParam<JournalCase> {
protected:
    TempDir dir;
    Journal j;

    // Each case gets a fresh journal file in its own temporary directory; a fatal assertion here
    // keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(journal_open(j, dir.path() + "/journal.sqlite3")) << j.notice;
        ASSERT_TRUE(record_made_up_results(j, GetParam().contents));
    }
    void TearDown() override { journal_close(j); }
};

TEST_P(ProgressFigures, QueriesAgreeWithEveryResultReadIntoMemory) {
    // The reference figures are worked from this single read, oldest first in each list.
    const JournalContents all = journal_read_all(j);
    // The page's own question, and one whose chart is shorter than the
    // journal and whose recent days begin inside it.
    for (const ProgressQuery& query : {progress_query(now), ProgressQuery{now - 5 * day, 3}}) {
        SCOPED_TRACE("chart of " + std::to_string(query.chart_results));
        EXPECT_EQ(journal_comprehension_figures(j, query), reference_comprehension_figures(all.comprehension, query));
        EXPECT_EQ(journal_recognition_figures(j, query, good_series_right),
                  reference_recognition_figures(all.recognition, query, good_series_right));
        EXPECT_EQ(journal_scan_figures(j, query), reference_scan_figures(all.scans, query));
    }
}

// 70 and 71 straddle the chart's length, the latest 70 results the pages draw; the lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(Journals, ProgressFigures,
                         ::testing::Values(JournalCase{"Empty", {}}, JournalCase{"One", made_up_results(1, now)},
                                           JournalCase{"Two", made_up_results(2, now)},
                                           JournalCase{"AsManyAsTheChart", made_up_results(70, now)},
                                           JournalCase{"OneMoreThanTheChart", made_up_results(71, now)},
                                           JournalCase{"TwoHundred", made_up_results(200, now)},
                                           JournalCase{"Awkward", awkward_journal()},
                                           JournalCase{"AllOlderThan30Days", old_journal()}),
                         [](const auto& info) { return std::string(info.param.name); });

class AwkwardJournal : public ::testing::Test {
protected:
    TempDir dir;
    Journal j;

    void SetUp() override {
        ASSERT_TRUE(journal_open(j, dir.path() + "/journal.sqlite3")) << j.notice;
        ASSERT_TRUE(record_made_up_results(j, awkward_journal()));
    }
    void TearDown() override { journal_close(j); }
};

TEST_F(AwkwardJournal, ComprehensionTiesGoToTheEarliestAndTheLatestIsTheLastWritten) {
    const ComprehensionFigures f = journal_comprehension_figures(j, progress_query(now));
    EXPECT_EQ(f.tests, 4);
    EXPECT_EQ(f.valid, 0);
    EXPECT_EQ(f.best.article, "A.CMP") << "400 wpm three times: the oldest";
    EXPECT_EQ(f.latest.article, "C.CMP") << "the same time as B.CMP, written after it";
    EXPECT_EQ(f.first_taken_at, now - 40 * day);
    EXPECT_EQ(f.recent_valid, 0);
    // The chart runs A, D, B, C: D's second before the boundary puts it ahead of B and C.
    ASSERT_EQ(f.chart.size(), 4u);
    EXPECT_EQ(f.chart[1].article, "D.CMP") << "by time, not as written";
}

TEST_F(AwkwardJournal, RecognitionFollowsTheRunsAsTheyWereKept) {
    const RecognitionFigures f = journal_recognition_figures(j, progress_query(now), good_series_right);
    EXPECT_EQ(f.runs, 4);
    // Seven series: three, one, one and two across the four runs.
    EXPECT_EQ(f.series, 7);
    ASSERT_TRUE(f.best.has_value());
    EXPECT_EQ(f.best->series.flash_ms, 150u) << "level 4 had too few right; level 2's shortest flash";
    EXPECT_EQ(f.best->when, now - 50 * day);
    ASSERT_TRUE(f.first_recent.has_value());
    EXPECT_EQ(f.first_recent->series.flash_ms, 300u) << "the first run kept that started in the last 30 days";
    // last_run follows write order: the level 1 run from 31 days back was written last, though the
    // first run is newer.
    EXPECT_EQ(f.last_run.end_flash_ms, 20u);
    // first_when is the start of the first written run, 10 days back, not that of the oldest run.
    EXPECT_EQ(f.first_when, now - 10 * day);
}

TEST_F(AwkwardJournal, ScansOnTheThirtyDayBoundaryCountAsRecent) {
    const ScanFigures f = journal_scan_figures(j, progress_query(now));
    EXPECT_EQ(f.drills, 4);
    EXPECT_EQ(f.best.text, "Z.ASC") << "700 wpm twice: the older";
    EXPECT_EQ(f.latest.text, "AHEAD.ASC");
    // Four recent: Z exactly on the boundary, Y, X, and AHEAD, which lies after now.
    EXPECT_EQ(f.recent, 4);
    // The first and last recent speeds follow time order: Z's 700, then AHEAD's 10.
    EXPECT_EQ(f.recent_first_wpm, 700);
    EXPECT_EQ(f.recent_last_wpm, 10);
}

}  // namespace
