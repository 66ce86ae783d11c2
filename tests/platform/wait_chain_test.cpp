/*
 * Checks how the deadline of a timed wait is chosen. A wait starting shortly after the previous
 * deadline counts from that deadline, not from the clock, so drawing time does not add up over a
 * chain of waits. WaitChain holds the last deadline and whether a chain is open. Each wait stores
 * its deadline there, chain_wait_until opens a chain, and break_wait_chain closes it.
 */
#include "platform/wait_chain.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

struct ChainCase {
    const char* name;
    WaitChain chain;
    uint64_t now_us;
    unsigned ms;
    uint64_t deadline_us;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class WaitChainCases : public ::testing::TestWithParam<ChainCase> {};

TEST_P(WaitChainCases, DeadlineOfTheNextWait) {
    ChainCase c = GetParam();
    EXPECT_EQ(chain_wait_ms(c.chain, c.now_us, c.ms), c.deadline_us);
    EXPECT_TRUE(c.chain.open);
    // Every wait leaves the chain open, ending at the deadline it returned.
    EXPECT_EQ(c.chain.deadline_us, c.deadline_us) << "the wait is the chain's new end";
}

// The slack ends between 1999 and 2000 us after the deadline. At 51999 a 10 ms wait runs from
// 50000 to 60000; at 52000 it runs from the clock, to 62000.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitChainCases,
    ::testing::Values(ChainCase{"no chain: from the clock", {50'000, false}, 50'700, 10, 60'700},
                      ChainCase{"right on the deadline", {50'000, true}, 50'000, 10, 60'000},
                      ChainCase{"drawing took 0.7 ms", {50'000, true}, 50'700, 10, 60'000},
                      ChainCase{"just inside the slack", {50'000, true}, 51'999, 10, 60'000},
                      ChainCase{"at the slack: from the clock", {50'000, true}, 52'000, 10, 62'000},
                      ChainCase{"long after: from the clock", {50'000, true}, 900'000, 20, 920'000}),
    [](const auto& info) {
        std::string name;
        // Parameter names may hold only letters, digits and underscores, so spaces and punctuation
        // become underscores.
        for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(WaitChain, AFrameWaitStartsAChainAndAKeyBreaksIt) {
    WaitChain chain;
    EXPECT_EQ(chain_wait_until(chain, 16'667), 16'667u);
    // 17500 is 833 us past the frame boundary 16667, inside the slack, so the 50 ms count from
    // 16667.
    EXPECT_EQ(chain_wait_ms(chain, 17'500, 50), 66'667u) << "counted from the frame boundary";
    EXPECT_EQ(chain_wait_ms(chain, 67'000, 50), 116'667u) << "and the next wait from that";
    break_wait_chain(chain);
    // After the break the wait counts from the clock: 117000 + 50000.
    EXPECT_EQ(chain_wait_ms(chain, 117'000, 50), 167'000u);
}

}  // namespace
