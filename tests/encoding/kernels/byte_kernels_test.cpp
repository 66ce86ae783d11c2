#include "encoding/kernels/byte_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "support/each_byte_kernels.h"
#include "support/run_process.h"

namespace {
constexpr ByteTrio escapes{'^', '|', '~'};
bool is_escape(char c) { return c == '^' || c == '|' || c == '~'; }

// Texts of every length around the 8-, 16-, 32- and 64-byte steps, and long
// runs of line feeds past the steps a lane counts before it is summed, with
// the escape anywhere or nowhere.
std::vector<std::string> texts() {
    std::mt19937 random(16);
    std::vector<std::string> all;
    for (size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 200, 4100, 20000}) {
        for (int escapes : {0, 1, 3}) {
            std::string s;
            for (size_t i = 0; i < length; ++i) s += "ab\n\n"[random() % 4];
            for (int k = 0; k < escapes && length; ++k) s[random() % length] = "^|~"[k];
            all.push_back(s);
        }
    }
    return all;
}

// Bytes of every kind, the ones a kernel looks for dense or rare.
std::string random_bytes(std::mt19937& random, size_t length, const std::string& often) {
    std::string s;
    for (size_t i = 0; i < length; ++i)
        s += random() % 4 ? often[random() % often.size()] : static_cast<char>(random() % 256);
    return s;
}

class ByteKernelsTest : public ::testing::TestWithParam<const ByteKernels*> {
protected:
    const ByteKernels& kernels = *GetParam();
};
}  // namespace

TEST_P(ByteKernelsTest, FindsTheFirstOfThreeCountingLineFeedsBeforeIt) {
    for (const std::string& s : texts()) {
        const char* end = s.data() + s.size();
        const size_t at = static_cast<size_t>(std::find_if(s.begin(), s.end(), is_escape) - s.begin());
        const std::string name = std::to_string(s.size());
        uint64_t feeds = 7;
        EXPECT_EQ(kernels.find_first_of(s.data(), end, escapes, feeds), s.data() + at) << name;
        EXPECT_EQ(feeds, 7 + std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(at), '\n')) << name;

        std::string out(s.size() + 16, '\0');
        char* o = out.data();
        EXPECT_EQ(kernels.copy_to_first_of(s.data(), end, escapes, o, out.data() + out.size()), s.data() + at) << name;
        EXPECT_EQ(o, out.data() + at) << name;
        EXPECT_EQ(out.substr(0, at), s.substr(0, at)) << name;

        ByteCounts counts = kernels.count_bytes(s.data(), s.size(), '\n', '^');
        EXPECT_EQ(counts.first, static_cast<uint64_t>(std::count(s.begin(), s.end(), '\n'))) << name;
        EXPECT_EQ(counts.second, static_cast<uint64_t>(std::count(s.begin(), s.end(), '^'))) << name;
    }
}

// Room for exactly the run: whole blocks are stored only while they fit, so
// nothing is written at or past the end the caller gives.
TEST_P(ByteKernelsTest, CopyWritesNothingPastTheOutputEnd) {
    for (size_t run : {15, 16, 30, 31, 32, 33, 63, 64, 65, 100, 130}) {
        const std::string s = std::string(run, 'x') + "^" + std::string(100, 'y');
        std::string out(run + 40, '#');
        char* o = out.data();
        EXPECT_EQ(kernels.copy_to_first_of(s.data(), s.data() + s.size(), escapes, o, out.data() + run),
                  s.data() + run);
        EXPECT_EQ(o, out.data() + run);
        EXPECT_EQ(out.substr(0, run), std::string(run, 'x'));
        EXPECT_EQ(out.substr(run), std::string(40, '#')) << run;
    }
}

// Every source and room length around the 16-byte blocks, with carriage
// returns dense and a Ctrl-Z now and then: the copy stops where either side
// is used up or just before the Ctrl-Z, and writes nothing past its room.
TEST_P(ByteKernelsTest, DropsCarriageReturnsUpToACtrlZ) {
    std::mt19937 random(17);
    for (int round = 0; round < 3000; ++round) {
        const std::string from = random_bytes(random, random() % 80,
                                              round % 3 ? "\r\rab\n"
                                                        : "\r\x1a"
                                                          "ab");
        const size_t room = random() % 90;
        CopiedBytes expected;
        for (; expected.read < from.size() && expected.written < room && from[expected.read] != '\x1a'; ++expected.read)
            expected.written += from[expected.read] != '\r';
        std::string kept = from.substr(0, expected.read);
        std::erase(kept, '\r');

        std::string to(room + 20, '#');
        const CopiedBytes copied = kernels.drop_carriage_returns(from.data(), from.size(), to.data(), room);
        ASSERT_EQ(copied.read, expected.read) << round;
        ASSERT_EQ(copied.written, expected.written) << round;
        ASSERT_EQ(to.substr(0, copied.written), kept) << round;
        ASSERT_EQ(to.substr(room), std::string(20, '#')) << round;
    }
}

TEST_P(ByteKernelsTest, FindsWhereUtf8LeavesAscii) {
    std::mt19937 random(18);
    for (int round = 0; round < 3000; ++round) {
        const std::string s = random_bytes(random, random() % 100, round % 2 ? "abc" : "ab\x80\xC3\xFF");
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        const size_t ascii = static_cast<size_t>(
            std::find_if(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) - s.begin());
        ASSERT_EQ(kernels.ascii_run(p, s.size()), ascii) << round;

        if (s.size() < utf8_window) continue;
        Utf8WindowMasks expected{0, 0};
        for (size_t i = 0; i < utf8_window; ++i) {
            expected.beyond_ascii |= uint64_t{p[i] >= 0x80} << i;
            expected.leads |= uint64_t{p[i] >= 0xC0} << i;
        }
        const Utf8WindowMasks masks = kernels.utf8_window_masks(p);
        ASSERT_EQ(masks.beyond_ascii, expected.beyond_ascii) << round;
        ASSERT_EQ(masks.leads, expected.leads) << round;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, ByteKernelsTest, each_byte_kernels(), byte_kernels_name);

// A program of its own, so that the choice is made afresh under each
// environment: the table LORIVANE_BYTE_KERNELS names when the processor runs
// it, the best one otherwise.
TEST(ByteKernelsChoice, TheEnvironmentForcesATable) {
    const std::string best = available_byte_kernels().front()->name;
    const bool sse2_here = std::ranges::any_of(available_byte_kernels(),
                                               [](const ByteKernels* k) { return std::string(k->name) == "sse2"; });
    struct Case {
        const char* setting;
        std::string chosen;
    } cases[] = {
        {"LORIVANE_BYTE_KERNELS=scalar", "scalar"}, {"LORIVANE_BYTE_KERNELS=sse2", sse2_here ? "sse2" : best},
        {"LORIVANE_BYTE_KERNELS=SCALAR", best},     {"LORIVANE_BYTE_KERNELS=avx512", best},
        {"LORIVANE_BYTE_KERNELS=", best},
    };
    for (const Case& c : cases) {
        const ProcessResult result = run_process({PRINT_BYTE_KERNELS}, {c.setting});
        EXPECT_EQ(result.exit_status, 0) << c.setting;
        EXPECT_EQ(result.out, c.chosen + "\n") << c.setting;
    }
}
