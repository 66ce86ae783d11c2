#pragma once
// Running the recognition drill on the scripted backend: what was on the
// screen at every key read, the keys of a question, and the targets the
// drill will draw for a seed.

#include <cstring>
#include <string>
#include <vector>

#include "platform/random.h"
#include "recognition/question_draw.h"
#include "recognition/recognition_drill.h"
#include "recognition/series_evaluation.h"
#include "screen/keys.h"
#include "support/test_support.h"
#include "word_list_fixture.h"

// A scripted backend that keeps the grid shown while the program waited for
// each key (and for the one the script no longer had).
class KeyWatchingPlatform : public ScriptedPlatform {
public:
    struct Shown {
        Cell cells[grid_rows][grid_columns];
    };
    std::vector<Shown> at_key;
    KeyCode next_key() override {
        at_key.emplace_back();
        std::memcpy(at_key.back().cells, shown, sizeof shown);
        return ScriptedPlatform::next_key();
    }
};

inline std::string shown_row(const Cell (&cells)[grid_rows][grid_columns], int row, int column = 1,
                             int width = grid_columns) {
    std::string text;
    for (int c = column; c < column + width && c <= grid_columns; ++c)
        text += static_cast<char>(cells[row - 1][c - 1].ch);
    return text;
}

inline bool shows(const Cell (&cells)[grid_rows][grid_columns], const std::string& text) {
    for (int row = 1; row <= grid_rows; ++row)
        if (shown_row(cells, row).find(text) != std::string::npos) return true;
    return false;
}

class DrillTest : public ScriptedTest {
protected:
    KeyWatchingPlatform player;

    void SetUp() override {
        ScriptedTest::SetUp();
        install_platform(&player);
        screen_init();
        install_word_list(fixture_word_list);
    }
    void TearDown() override {
        reset_word_list();
        ScriptedTest::TearDown();
    }

    void digit(int n) { player.type(std::string(1, static_cast<char>('0' + n))); }
    void space() { player.type(" "); }
    void esc() { player.press(scan_esc, 0x1B); }
    void enter() { player.press(scan_enter, '\r'); }
    void down(int times = 1) {
        for (int i = 0; i < times; ++i) player.press(scan_down, 0);
    }
    void up() { player.press(scan_up, 0); }
    // Space to see the phrase, then the choice `choice` with Down and Enter.
    void answer_with(int choice) {
        space();
        down(choice);
        enter();
    }
    void answer(int target, bool right) { answer_with(right ? target : (target + 1) % question_choices); }

    // The targets of the next `count` questions at `level` after `seed`, and
    // the coin of the evaluation that follows them; the generator is seeded
    // again for the drill.
    struct Draws {
        std::vector<int> targets;
        int coin;
    };
    Draws predict(uint32_t seed, int level, int count) {
        random_seed(seed);
        Draws draws;
        uint16_t slots[question_slots];
        Question question;
        for (int i = 0; i < count; ++i) {
            draw_question(word_list, level, slots, question);
            draws.targets.push_back(question.target);
        }
        draws.coin = scaled_random(2);
        random_seed(seed);
        return draws;
    }
    // A seed whose series of ten at `level` ends with the coin `coin`.
    uint32_t seed_with_coin(int level, int coin) {
        for (uint32_t seed = 1;; ++seed)
            if (predict(seed, level, series_length).coin == coin) return seed;
    }

    void run_drill_until_keys_run_out() { run_until_keys_run_out(run_recognition_test); }
    void run_drill_to_end() { run_to_end(run_recognition_test); }

    const Cell (&shown_at_key(size_t n) const)[grid_rows][grid_columns] { return player.at_key.at(n).cells; }
    const Cell (&shown_last() const)[grid_rows][grid_columns] { return player.at_key.back().cells; }
    // The first key read at which the screen showed `text`, or -1.
    int key_showing(const std::string& text, size_t from = 0) const {
        for (size_t n = from; n < player.at_key.size(); ++n)
            if (shows(player.at_key[n].cells, text)) return static_cast<int>(n);
        return -1;
    }

    // The flash waits (a millisecond wait right after a retrace wait) and
    // the tones, in order.
    std::vector<unsigned> flash_waits() const {
        std::vector<unsigned> waits;
        const auto& events = player.events;
        for (size_t i = 2; i < events.size(); ++i)
            if (events[i].kind == ScriptEvent::wait_ms && events[i - 2].kind == ScriptEvent::wait_frame)
                waits.push_back(events[i].value);
        return waits;
    }
    std::vector<unsigned> tones() const {
        std::vector<unsigned> hz;
        for (const RecordedEvent& e : player.events)
            if (e.kind == ScriptEvent::tone_on) hz.push_back(e.value);
        return hz;
    }
};
