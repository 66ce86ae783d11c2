/*
 * Runs the recognition drill on queued keys and checks the screens, flash waits, tones and key
 * handling it leaves behind. Each test queues its keys through DrillTest helpers such as digit,
 * space, answer and esc, runs the drill until the keys run out or it ends, and only then inspects
 * the records. player.at_key holds the screen at each key read, player.frames every drawn frame,
 * and player.events the timed waits and tones. predict foresees the target of each question for a
 * seed, so a test can answer right or wrong on purpose. Table-driven tests clear these records
 * between cases so that each case reads only its own run.
 */
#include "recognition/recognition_drill.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/shell.h"
#include "drill_fixture.h"
#include "recognition/flash.h"

namespace {

const char level_question[] = "On which level would you like to start?";

// With no keys queued, the drill stops at the level question, whose screen carries the title bar,
// the backdrop, the heading box and the level help.
TEST_F(DrillTest, DrillScreenAndLevelQuestion) {
    run_drill_until_keys_run_out();
    EXPECT_EQ(row_text(1), std::string(title_bar));
    EXPECT_TRUE(rect_has_attr(1, 1, 80, 1, 0x1F));
    EXPECT_EQ(char_at(1, 2), 0xB1);
    EXPECT_EQ(attr_at(80, 25), 0x67);
    EXPECT_EQ(row_text(4, 23, 36), "          Recognition Test          ");
    EXPECT_EQ(attr_at(32, 4), 0x7F);
    EXPECT_TRUE(shows(shown_last(), level_question));
    EXPECT_TRUE(shows(shown_last(), "   Level 6 contains letter patterns."));
}

// Level 2 then Space flashes one question; at_key entry 1 is the screen waiting for that Space.
TEST_F(DrillTest, OneQuestion) {
    digit(2);
    space();
    run_drill_until_keys_run_out();

    const auto& before_flash = shown_at_key(1);
    // Cells are indexed [row - 1][column - 1], so [7][20] is column 21, row 8.
    EXPECT_EQ(before_flash[7][20].ch, 0xC9) << "window at column 21, row 8";
    EXPECT_EQ(shown_row(before_flash, 8, 23, 8), "Level: 2");
    EXPECT_EQ(before_flash[13][39].ch, 0xF9) << "the point to look at";
    EXPECT_EQ(before_flash[13][22].attr, 0x1F) << "flash field";
    EXPECT_TRUE(shows(before_flash, "A word will appear centered on the above line."));

    // A single flash happened, and its wait was 200 ms.
    EXPECT_EQ(flash_waits(), std::vector<unsigned>{200}) << "every level starts at 200 ms";
    EXPECT_EQ(row_text(10, 29, 23), "Which word did you see?");
    EXPECT_EQ(attr_at(29, 10), 0x34);
    std::set<std::string> choices;
    for (int row = 13; row <= 17; ++row) {
        std::string phrase = row_text(row, 23, 8);
        choices.insert(phrase);
        // The first choice, on row 13, starts out selected; the other four rows share one
        // attribute.
        EXPECT_EQ(attr_at(23, row), row == 13 ? 0x1F : 0x30) << row;
        EXPECT_TRUE(phrase.starts_with("red ") || phrase.starts_with("old ")) << phrase;
    }
    EXPECT_EQ(choices.size(), 5u);
    // The frame shown during the flash wait holds the target on row 14.
    const Frame* flashed = nullptr;
    // The flash frame is the one in which the point to look at has been replaced and column 37 of
    // row 14 holds a character in the field's attribute; the loop keeps the last frame that
    // matches.
    for (const Frame& frame : player.frames)
        if (frame.cells[13][39].ch != 0xF9 && frame.cells[13][36].ch != ' ' && frame.cells[13][36].attr == 0x1F)
            flashed = &frame;
    ASSERT_NE(flashed, nullptr);
    // The eight characters from column 37 of row 14 are the flashed target, which must be one of
    // the five choices.
    std::string target = shown_row(flashed->cells, 14, 37, 8);
    EXPECT_TRUE(choices.contains(target)) << target;
}

// Each case starts a fresh level 1 question: Up on row 13 wraps to row 17, five Downs from row 13
// come back round to row 13, and F1 and Left leave the one Down's row 14.
TEST_F(DrillTest, ChoiceListWrapsAround) {
    struct Case {
        const char* name;
        std::vector<uint8_t> scans;
        int selected_row;
    } cases[] = {
        {"Up on the first selects the fifth", {scan_up}, 17},
        {"Down on the fifth selects the first", {scan_down, scan_down, scan_down, scan_down, scan_down}, 13},
        {"other keys change nothing", {scan_down, scan_f1, scan_left}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.at_key.clear();
        digit(1);
        space();
        for (uint8_t scan : c.scans) player.press(scan, 0);
        run_drill_until_keys_run_out();
        for (int row = 13; row <= 17; ++row) EXPECT_EQ(attr_at(23, row), row == c.selected_row ? 0x1F : 0x30) << row;
    }
}

// Answers a series of ten at level 1 with `right` right answers first, then
// goes on with C and Space to the flash of the next question.
class SeriesTest : public DrillTest {
protected:
    // One expected tone per answer in answer order: 600 for a right answer and 100 for a wrong
    // one.
    std::vector<unsigned> expected_tones;
    void play_series(uint32_t seed, int level, int right) {
        // The predicted targets let answer choose the right or a wrong choice for each question.
        Draws draws = predict(seed, level, series_length);
        // The level question counts from 1, while level indexes here count from 0.
        digit(level + 1);
        for (int q = 0; q < series_length; ++q) {
            answer(draws.targets[q], q < right);
            expected_tones.push_back(q < right ? 600 : 100);
        }
        // C leaves the evaluation and Space flashes the next question, so flash_waits ends with
        // that question's wait.
        player.type("c");
        space();
        run_drill_until_keys_run_out();
    }
    // Line `line` of the evaluation box, trimmed.
    std::string evaluation_line(int line) {
        int key = key_showing("Recognition Evaluation");
        if (key < 0) return "(no evaluation shown)";
        for (int row = 1; row <= grid_rows; ++row)
            if (shown_row(shown_at_key(key), row).find("Recognition Evaluation") != std::string::npos) {
                std::string text = shown_row(shown_at_key(key), row + line - 1, 15, 51);
                size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
                // A row of blanks has no non-blank character and gives an empty string.
                return first == std::string::npos ? "" : text.substr(first, last - first + 1);
            }
        return "";
    }
};

// Seed 17 at level 1 with 5, 0 or 7 right answers is always a poor series, and the next flash wait
// grows from 200 to 350 ms.
TEST_F(SeriesTest, APoorSeriesAtLevelOneLengthensTheFlash) {
    struct Case {
        int right;
        const char* count_line;
    } cases[] = {
        {5, "Out of 10 groups of words, you answered 05 correct."},
        {0, "Out of 10 groups of words, you answered 00 correct."},
        {7, "Out of 10 groups of words, you answered 07 correct."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        player.at_key.clear();
        player.events.clear();
        expected_tones.clear();
        play_series(17, 0, c.right);
        EXPECT_EQ(evaluation_line(3), c.count_line);
        // Lowering the level is not possible at level 1, whatever the coin.
        EXPECT_EQ(evaluation_line(4), "Let's try slowing down the display.");
        EXPECT_EQ(tones(), expected_tones);
        std::vector<unsigned> waits = flash_waits();
        // Ten flashes for the series, plus one for the question that follows.
        ASSERT_EQ(waits.size(), series_length + 1u);
        EXPECT_EQ(waits.front(), 200u);
        EXPECT_EQ(waits.back(), 350u) << "three steps longer";
        EXPECT_EQ(row_text(8, 23, 8), "Level: 1");
    }
}

// seed_with_coin(0, coin) picks a seed whose coin at level index 0 has the given value. After ten
// right answers, coin 0 shortens the flash to 100 ms at level 1, and coin 1 moves to level 2 with
// the 200 ms wait unchanged.
TEST_F(SeriesTest, AGoodSeriesShortensTheFlashOrRaisesTheLevelByTheCoin) {
    struct Case {
        int coin;
        const char* message;
        const char* level;
        unsigned next_flash_ms;
    } cases[] = {
        {0, "Let's try speeding up the display.", "Level: 1", 100},
        {1, "Let's try a harder level.", "Level: 2", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coin);
        player.at_key.clear();
        player.events.clear();
        play_series(seed_with_coin(0, c.coin), 0, 10);
        EXPECT_EQ(evaluation_line(3), "Out of 10 groups of words, you answered 10 correct.");
        EXPECT_EQ(evaluation_line(4), c.message);
        EXPECT_EQ(flash_waits().back(), c.next_flash_ms);
        EXPECT_EQ(row_text(8, 23, 8), c.level);
    }
}

// Three right and seven wrong answers from seed 17 give ten tones. Each tone_on is followed, two
// events later, by a 100 ms wait and then by tone_off; the event between them is not checked.
TEST_F(SeriesTest, EachToneSounds100MsAndStops) {
    play_series(17, 0, 3);
    const auto& events = player.events;
    int tones_seen = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].kind != ScriptEvent::tone_on) continue;
        ++tones_seen;
        // This keeps the i + 3 look-ahead inside the events vector.
        ASSERT_LT(i + 3, events.size());
        EXPECT_EQ(events[i + 2].kind, ScriptEvent::wait_ms);
        EXPECT_EQ(events[i + 2].value, 100u);
        EXPECT_EQ(events[i + 3].kind, ScriptEvent::tone_off);
    }
    EXPECT_EQ(tones_seen, series_length);
}

// In each case the first Esc goes back to the level question and the second Esc, read there, ends
// the drill. at_key.back() is therefore the screen at the second Esc, and no key may be left over.
TEST_F(DrillTest, EscAtEachPromptGoesBackToTheLevelQuestion) {
    struct Case {
        const char* name;
        std::function<void()> keys_before_esc;
    } cases[] = {
        {"at the spacebar prompt", [this] { digit(3); }},
        {"in the choice list",
         [this] {
             digit(3);
             space();
             down();
         }},
        {"at the evaluation",
         [this] {
             digit(3);
             // Always taking the first choice is enough to finish a series and reach the
             // evaluation.
             for (int q = 0; q < series_length; ++q) answer_with(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.at_key.clear();
        c.keys_before_esc();
        esc();
        esc();
        run_drill_to_end();
        ASSERT_GE(player.at_key.size(), 2u);
        const auto& at_second_esc = player.at_key.back().cells;
        EXPECT_TRUE(shows(at_second_esc, level_question));
        EXPECT_EQ(player.keys_left(), 0u) << "Esc at the level question ended the drill";
    }
}

// Esc before any level is chosen ends the drill without a single flash.
TEST_F(DrillTest, EscAtTheLevelQuestionEndsTheDrill) {
    esc();
    run_drill_to_end();
    EXPECT_TRUE(flash_waits().empty());
}

// Targets are predicted for fourteen questions, drawn in order from one seed, so the indexes below
// match the order in which questions are flashed.
TEST_F(DrillTest, AQuestionLeftWithEscIsNotCounted) {
    // Three right answers, a question left in its choice list, then a new
    // series at level 1 answered wrong ten times: the evaluation comes after
    // those ten and counts none of the earlier ones.
    Draws draws = predict(23, 0, 14);
    digit(1);
    for (int q = 0; q < 3; ++q) answer(draws.targets[q], true);
    // This Space flashes question index 3, which Esc then leaves unanswered; it still adds a flash
    // wait, so the total is fourteen.
    space();
    esc();
    digit(1);
    for (int q = 4; q < 14; ++q) answer(draws.targets[q], false);
    run_drill_until_keys_run_out();
    EXPECT_TRUE(shows(shown_last(), "Out of 10 groups of words, you answered 00 correct."));
    EXPECT_EQ(flash_waits().size(), 14u);
}

// A dry run with seed 29 records when the first wait (the flash) and the tone happen. A second run
// from the same state then presses keys 1 ms into each of those spans.
TEST_F(DrillTest, KeysPressedDuringTheFlashOrTheToneAreDiscarded) {
    Draws draws = predict(29, 0, 2);
    int target = draws.targets[0];
    // Taking the next choice modulo the choice count never gives the target.
    int wrong = (target + 1) % question_choices;
    // A dry run finds when the flash and the tone happen.
    digit(1);
    answer(target, true);
    run_drill_until_keys_run_out();
    uint64_t flash_us = 0, tone_us = 0;
    for (const RecordedEvent& e : player.events) {
        if (e.kind == ScriptEvent::wait_ms && !flash_us) flash_us = e.time_us;
        if (e.kind == ScriptEvent::tone_on) tone_us = e.time_us;
    }
    ASSERT_TRUE(flash_us && tone_us);

    // Events, the clock, the seed and the screen are all reset, so the second run draws the same
    // questions at the same times as the dry run.
    player.events.clear();
    player.now_us = 0;
    random_seed(29);
    clear_screen_cells();
    digit(1);
    space();
    player.press_at(flash_us + 1000, scan_down, 0);  // during the flash
    for (int i = 0; i < target; ++i) down();
    enter();
    player.press_at(tone_us + 1000, scan_esc, 0x1B);  // during the tone
    space();
    down(wrong);
    run_drill_until_keys_run_out();
    // The single 600 tone shows the first answer was right, so the early Down was dropped; the two
    // flash waits show the Esc during the tone did not end the question that followed.
    EXPECT_EQ(tones(), std::vector<unsigned>{600}) << "the Down during the flash did not move the selection";
    EXPECT_EQ(flash_waits().size(), 2u) << "the Esc during the tone did not leave the next question";
}

TEST_F(DrillTest, MonochromeFlashField) {
    // Monochrome is set before screen_init so that the screen is set up for it; the flash field's
    // two spans then carry the monochrome attribute.
    player.monochrome = true;
    screen_init();
    digit(1);
    run_drill_until_keys_run_out();
    EXPECT_TRUE(rect_has_attr(23, 14, 17, 1, 0x70));
    EXPECT_TRUE(rect_has_attr(41, 14, 18, 1, 0x70));
}

TEST_F(DrillTest, RecognitionFlowAsksForARepaint) {
    // The flag is cleared first, so only the flow can set it; a single Esc at the level question
    // ends the flow at once.
    redraw_flag = false;
    esc();
    run_to_end(run_recognition_flow);
    EXPECT_TRUE(redraw_flag);
}

// Level 2 has only a group of four phrases, level 4 only a group that is
// never closed, and there is no level 6.
const char unusable_levels_list[] =
    "#\ncart\ncard\ncare\ncarp\ncars\n-\n"
    "#\nred cart\nred card\nred care\nred carp\n-\n"
    "#\nthe red cart\nthe red card\nthe red care\nthe red carp\nthe red cars\n-\n"
    "#\nby the red cart\nby the red card\nby the red care\nby the red carp\nby the red cars\n"
    "#\nwe saw the red cart\nwe saw the red card\nwe saw the red care\nwe saw the red carp\nwe saw the red cars\n-\n";

// For each level, the report is the screen at key read 1, Space returns to the level question at
// read 2, and Esc there ends the drill, with no flash at any point.
TEST_F(DrillTest, ALevelWithoutUsableWordsIsReportedAndTheLevelQuestionReturns) {
    install_word_list(unusable_levels_list);
    for (int level : {2, 4, 6}) {
        SCOPED_TRACE(level);
        player.at_key.clear();
        digit(level);
        space();
        esc();
        run_drill_to_end();
        ASSERT_EQ(player.at_key.size(), 3u);
        EXPECT_TRUE(
            shows(shown_at_key(1), "The word list has no usable words for level " + std::to_string(level) + "."));
        EXPECT_TRUE(shows(shown_at_key(2), level_question));
        EXPECT_TRUE(flash_waits().empty());
    }
}

TEST_F(DrillTest, AnEasierLevelWithoutUsableWordsIsReported) {
    install_word_list(unusable_levels_list);
    // A level-3 series with no right answers is poor, and this seed's coin picks a lower level
    // over a longer flash; level 2 then has no usable group.
    uint32_t seed = seed_with_coin(2, 1);  // a poor series at level 3 then goes to level 2
    Draws draws = predict(seed, 2, series_length);
    digit(3);
    for (int q = 0; q < series_length; ++q) answer(draws.targets[q], false);
    player.type("c");
    run_drill_until_keys_run_out();
    EXPECT_TRUE(shows(shown_at_key(key_showing("Recognition Evaluation")), "Let's try an easier level."));
    EXPECT_TRUE(shows(shown_last(), "The word list has no usable words for level 2."));
    // Only the series' ten flashes happen; adding 0u makes both sides unsigned for the comparison.
    EXPECT_EQ(flash_waits().size(), series_length + 0u);
}

// With no word list installed, level 1 is reported in the same way as an unusable level.
TEST_F(DrillTest, NoWordListAtAll) {
    reset_word_list();
    digit(1);
    run_drill_until_keys_run_out();
    EXPECT_TRUE(shows(shown_last(), "The word list has no usable words for level 1."));
}

}  // namespace
