// The whole program with the journal on (scripted backend, a real journal
// file): the menu item and its screens, results kept as exercises end, and
// the drills resumed where they stopped.

#include <cstring>
#include <filesystem>

#include "app/main_menu.h"
#include "eyescan/scan_settings.h"
#include "platform/journal/journal_records.h"
#include "program_fixture.h"
#include "recognition/drill_journal.h"
#include "recognition/flash.h"
#include "support/key_codes.h"

namespace {

constexpr KeyCode esc = esc_key, enter = enter_key, space = space_key, tab = tab_key, y = letter_key('y');

// Runs the whole program on the scripted backend, with a real journal opened in a fresh folder
// before each test and closed after it.
class JournalProgram : public ProgramTest {
protected:
    TempDir state;
    std::string path = state.path() + "/journal.sqlite3";

    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(journal_open(journal, path)) << journal.notice;
    }
    void TearDown() override {
        journal_close(journal);
        ProgramTest::TearDown();
    }
    // Queues each key on the scripted backend in the order given.
    void press(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) backend.press(k.scan, k.ch);
    }
    // Copies a sample shipped in the source data folder into the test's folder dir.
    void copy_sample(const char* name) {
        std::filesystem::copy_file(std::filesystem::path(LORIVANE_SOURCE_DATA_DIR) / "samples" / name,
                                   std::filesystem::path(dir.path()) / name);
    }
};

TEST_F(JournalProgram, TheMenuOffersProgressInItsOwnBox) {
    // T moves the highlight to the progress item, Enter opens it, Escape returns to the menu, then
    // Escape and Y quit.
    press({letter_key('t'), enter, esc, esc, y});
    run_program_to_end({"NT"});
    const Frame& menu = shown_at_key(0);
    EXPECT_EQ(frame_row_text(menu, 14, 30, 21), " Track your progress ");
    // Cells are indexed by row, then column, from 0, so [5][27] is row 6, column 28 of the screen.
    EXPECT_EQ(menu.cells[5][27].ch, 0xC9) << "the box as without the journal";
    EXPECT_EQ(menu.cells[18][51].ch, 0xBC);
    EXPECT_EQ(frame_row_text(shown_at_key(1), 14, 30, 21), " Track your progress ") << "T moved the highlight";
    // Attribute 0x1F on the item's text shows that it is highlighted.
    EXPECT_EQ(shown_at_key(1).cells[13][30].attr, 0x1F);
    EXPECT_TRUE(frame_shows(shown_at_key(2), " Progress: Comprehension Test "));
    EXPECT_TRUE(frame_shows(shown_at_key(2), "No comprehension tests in the journal yet."));
    EXPECT_TRUE(frame_shows(shown_at_key(3), "Main Menu"));
}

TEST_F(JournalProgram, AboutSaysTheJournalIsKept) {
    press({letter_key('a'), enter, space, esc, y});
    run_program_to_end({"NT"});
    EXPECT_TRUE(frame_shows(shown_at_key(2), "it keeps your results"));
    EXPECT_FALSE(frame_shows(shown_at_key(2), "keeps no files"));
}

TEST_F(JournalProgram, AFinishedComprehensionTestIsKept) {
    copy_sample("BEES.CMP");
    copy_sample("BEES.CMQ");
    press({enter, space, tab, enter, space});       // item 0, help, the first article, instructions
    // The timed Escape ends the reading, and the result must then record 100 whole seconds.
    backend.press_at(100'500'000, scan_esc, 0x1B);  // 100 s of reading
    press({space});                                 // time box
    backend.type("aaaaaaaaaa");                     // whatever is right
    press({space, esc, y});
    // The wall clock is fixed so that taken_at can be checked exactly.
    backend.wall_seconds = 1'765'000'000;
    run_program_to_end({"NT"});

    const JournalContents kept = journal_read_all(journal);
    ASSERT_EQ(kept.comprehension.size(), 1u);
    const ComprehensionResult& r = kept.comprehension[0];
    EXPECT_EQ(r.article, "BEES.CMP");
    EXPECT_EQ(r.taken_at, 1'765'000'000);
    EXPECT_EQ(r.reading_seconds, 100);
    EXPECT_EQ(r.questions, 10);
    // With 100 seconds of reading, the speed must come within one of words * 60 / 100.
    EXPECT_NEAR(r.words_per_minute, r.words * 60 / 100, 1) << "five bytes a word, 100 s";
    // Whatever the typed answers score, the result must be valid exactly when seven or more of
    // them are right.
    EXPECT_EQ(r.valid, r.right_answers >= 7);
    EXPECT_EQ(r.article_hash.size(), 16u);
}

TEST_F(JournalProgram, TheDrillOffersTheLastLevelAndItsFlashTime) {
    RecognitionRun earlier{0, 10, 3, 200, 3, 200, {}};
    ASSERT_TRUE(journal_record_series(journal, earlier, {3, 200, 9, "harder", 4, 100}));
    // R highlights the drill, Enter opens it, Space passes the help page, and Enter takes the
    // level offered; three Escapes and Y then leave.
    press({letter_key('r'), enter, space, enter, esc, esc, esc, y});
    run_program_to_end({"NT"});
    EXPECT_TRUE(frame_shows(shown_at_key(3), "Press Enter for level 4, where you stopped."));
    EXPECT_TRUE(frame_shows(shown_at_key(4), "Level: 4")) << "Enter chose the offered level";
    // resumed_level counts from 0, so the level 4 kept in the journal comes back as 3, while the
    // screen shows 4.
    EXPECT_EQ(resumed_level(), 3);
    EXPECT_EQ(flash_times_ms[resumed_flash_step(3)], 100u);
    // A level with no kept series starts at first_flash_step.
    EXPECT_EQ(resumed_flash_step(0), first_flash_step) << "a level never played starts as always";
}

TEST_F(JournalProgram, ASeriesIsKeptWithItsRun) {
    RecognitionRun run = start_recognition_run({1, first_flash_step});
    // The first series only shortens the flash by two steps; the second also raises the level.
    record_series(run, {1, first_flash_step}, {1, first_flash_step - 2}, 9, SeriesMessage::faster);
    record_series(run, {1, first_flash_step - 2}, {2, first_flash_step - 2}, 8, SeriesMessage::harder);
    const JournalContents kept = journal_read_all(journal);
    ASSERT_EQ(kept.recognition.size(), 1u);
    ASSERT_EQ(kept.recognition[0].series.size(), 2u);
    EXPECT_EQ(kept.recognition[0].start_level, 2);
    EXPECT_EQ(kept.recognition[0].end_level, 3);
    // The journal counts levels from 1, so a run started at internal level 1 is kept as 2, and its
    // last series, ending at level 2, is kept as 3.
    EXPECT_EQ(kept.recognition[0].end_flash_ms, flash_times_ms[first_flash_step - 2]);
    EXPECT_EQ(kept.recognition[0].series[1].adaptation, "harder");
}

TEST_F(JournalProgram, TheScanningDrillStartsWithTheLastSpeedAndWidthAndIsKept) {
    // The drill must start from the last kept scan, so scan_step_ms and scan_box_width come from
    // this record.
    ASSERT_TRUE(journal_record_scan(journal, {5, "OLD.ASC", 600, 22, 30, 10}));
    copy_sample("SAMPLE.ASC");
    press({letter_key('p'), enter, space, tab, enter, space});
    backend.press_at(8'000'000, esc.scan, esc.ch);
    press({esc, y});
    run_program_to_end({"NT"});
    EXPECT_EQ(scan_step_ms, 20);
    EXPECT_EQ(scan_box_width, 22);
    EXPECT_TRUE(frame_shows(shown_at_key(6), "Words Per Minute: 600 "));
    const JournalContents kept = journal_read_all(journal);
    // The run adds a second scan after the one stored before it.
    ASSERT_EQ(kept.scans.size(), 2u);
    const ScanResult& r = kept.scans[1];
    EXPECT_EQ(r.text, "SAMPLE.ASC");
    EXPECT_EQ(r.words_per_minute, 600);
    EXPECT_EQ(r.box_width, 22);
    EXPECT_GE(r.lines_covered, 1);
    EXPECT_GE(r.seconds_scanned, 1);
}

}  // namespace
