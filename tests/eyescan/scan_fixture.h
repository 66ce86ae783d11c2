#pragma once
// Running the eye scanning drill on the scripted backend over a text loaded
// from a temporary file, and reading the box's path back from the frames.

#include <cstdio>
#include <string>
#include <vector>

#include "eyescan/eye_scanning_drill.h"
#include "eyescan/scan_settings.h"
#include "screen/keys.h"
#include "support/test_support.h"
#include "text/text_loading.h"

constexpr uint8_t colour_box_attr = 0x0E;

// Where the box was seen in one presented frame: its lit runs in the window
// as "row:first-last" (screen positions, runs joined by ";"), the characters
// they show, and when.
struct BoxSighting {
    uint64_t ms;
    std::string where;
    std::string shows;
};

inline std::string lit_runs(const Frame& frame, uint8_t box_attr, std::string* shows = nullptr) {
    std::string where;
    for (int row = 9; row <= 22; ++row) {
        for (int c = 1; c <= 80; ++c) {
            if (frame.cells[row - 1][c - 1].attr != box_attr) continue;
            int first = c;
            while (c <= 80 && frame.cells[row - 1][c - 1].attr == box_attr) {
                if (shows) *shows += static_cast<char>(frame.cells[row - 1][c - 1].ch);
                ++c;
            }
            if (!where.empty()) where += ";";
            where += std::to_string(row) + ":" + std::to_string(first) + "-" + std::to_string(c - 1);
        }
    }
    return where;
}

// Every change of the box's place or of what it shows, frames without a box
// left out.
inline std::vector<BoxSighting> box_sightings(const std::vector<Frame>& frames, uint8_t box_attr = colour_box_attr) {
    std::vector<BoxSighting> seen;
    for (const Frame& frame : frames) {
        BoxSighting s{frame.time_us / 1000, "", ""};
        s.where = lit_runs(frame, box_attr, &s.shows);
        if (s.where.empty()) continue;
        if (!seen.empty() && seen.back().where == s.where && seen.back().shows == s.shows) continue;
        seen.push_back(s);
    }
    return seen;
}

inline std::vector<std::string> places(const std::vector<BoxSighting>& seen) {
    std::vector<std::string> out;
    for (const BoxSighting& s : seen) out.push_back(s.where);
    return out;
}

// "row:first-last" for a box of `width` stepping right on `row` from first
// column `from` to `to`.
inline std::vector<std::string> steps(int row, int width, int from, int to) {
    std::vector<std::string> out;
    for (int c = from; c <= to; ++c)
        out.push_back(std::to_string(row) + ":" + std::to_string(c) + "-" + std::to_string(c + width - 1));
    return out;
}

inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Lines "line 0" to "line n-1", each ending in a line feed.
inline std::string numbered_lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

class ScanDrillTest : public ScriptedTest {
protected:
    TempDir dir;
    TextBlock text;

    void SetUp() override {
        ScriptedTest::SetUp();
        scan_settings_init();
    }

    void load_plain(const std::string& bytes) {
        text = load_plain_text(dir.write("DRILL.ASC", bytes).c_str());
        ASSERT_TRUE(text);
    }
    void load_magazine(const std::string& bytes) {
        text = load_magazine_text(dir.write("DRILL.TXT", bytes).c_str());
        ASSERT_TRUE(text);
    }

    // Keys: untimed ones are read by the instructions and the end box, timed
    // ones (in order of time, before the end box's) polled during the waits.
    void space() { backend.press(scan_space, ' '); }
    void esc() { backend.press(scan_esc, 0x1B); }
    void key_at(uint64_t ms, char c) { backend.press_at(ms * 1000, us_scan_code(c), static_cast<uint8_t>(c)); }
    void esc_at(uint64_t ms) { backend.press_at(ms * 1000, scan_esc, 0x1B); }

    // Runs the drill; the script must hold the key for the instructions and
    // the timed keys. With the end box expected, Space for it is added.
    void run_drill(bool end_box = true) {
        if (end_box) space();
        run_to_end([] { run_eye_scanning_drill(); });
    }
    bool end_box_shown() const {
        for (const Frame& f : backend.frames)
            for (int row = 1; row <= 25; ++row) {
                std::string line;
                for (int c = 1; c <= 80; ++c) line += static_cast<char>(f.cells[row - 1][c - 1].ch);
                if (line.find("End of file has been reached.") != std::string::npos) return true;
            }
        return false;
    }
};
