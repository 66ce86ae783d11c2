#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "support/each_wide_steps.h"
#include "text/byte_scan.h"

namespace {
bool is_escape(char c) { return c == '^' || c == '|' || c == '~'; }

// Texts of every length around the 16-, 32- and 64-byte steps, and long runs
// of line feeds past the steps a lane counts before it is summed, with the
// escape anywhere or nowhere.
std::vector<std::string> texts() {
    std::mt19937 random(16);
    std::vector<std::string> all;
    for (size_t length : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 200, 4100, 20000}) {
        for (int escapes : {0, 1, 3}) {
            std::string s;
            for (size_t i = 0; i < length; ++i) s += "ab\n\n"[random() % 4];
            for (int k = 0; k < escapes && length; ++k) s[random() % length] = "^|~"[k];
            all.push_back(s);
        }
    }
    return all;
}
}  // namespace

TEST(ByteScan, FindsTheFirstEscapeCountingLineFeedsBeforeIt) {
    for_each_wide_steps([](WideSteps steps) {
        for (const std::string& s : texts()) {
            const char* end = s.data() + s.size();
            const size_t at = static_cast<size_t>(std::find_if(s.begin(), s.end(), is_escape) - s.begin());
            const std::string name = steps_name(steps) + " " + std::to_string(s.size());
            uint64_t feeds = 7;
            EXPECT_EQ(find_escape(s.data(), end, feeds), s.data() + at) << name;
            EXPECT_EQ(feeds, 7 + std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n')) << name;

            std::string out(s.size() + 16, '\0');
            char* o = out.data();
            EXPECT_EQ(copy_to_escape(s.data(), end, o, out.data() + out.size()), s.data() + at) << name;
            EXPECT_EQ(o, out.data() + at) << name;
            EXPECT_EQ(out.substr(0, at), s.substr(0, at)) << name;

            ByteCounts counts = count_bytes(s.data(), s.size(), '\n', '^');
            EXPECT_EQ(counts.first, static_cast<uint64_t>(std::count(s.begin(), s.end(), '\n')));
            EXPECT_EQ(counts.second, static_cast<uint64_t>(std::count(s.begin(), s.end(), '^')));
        }
    });
}

// Room for exactly the run: whole blocks are stored only while they fit, so
// nothing is written at or past the end the caller gives.
TEST(ByteScan, CopyWritesNothingPastTheOutputEnd) {
    for_each_wide_steps([](WideSteps steps) {
        for (size_t run : {15, 16, 30, 31, 32, 33, 63, 64, 65, 100, 130}) {
            const std::string s = std::string(run, 'x') + "^" + std::string(100, 'y');
            std::string out(run + 40, '#');
            char* o = out.data();
            EXPECT_EQ(copy_to_escape(s.data(), s.data() + s.size(), o, out.data() + run), s.data() + run);
            EXPECT_EQ(o, out.data() + run);
            EXPECT_EQ(out.substr(0, run), std::string(run, 'x'));
            EXPECT_EQ(out.substr(run), std::string(40, '#')) << steps_name(steps) << " " << run;
        }
    });
}
