#pragma once
// Waits that follow one another count from where the previous one was due to
// end, not from when the code between them finished. Drawing and presenting a
// frame takes real time; without the chain a flash shown after wait_frame()
// would last its milliseconds plus that time, and a series of waits would
// drift. A key wait breaks the chain: the user's pace is not a schedule.

#include <cstdint>

// A wait that starts this soon after the previous one was due continues from
// its deadline; a later one starts from the clock.
constexpr uint64_t wait_chain_slack_us = 2'000;

struct WaitChain {
    uint64_t deadline_us = 0;  // when the last wait of the chain was due to end
    bool open = false;
};

// The deadline of a wait of `ms` that starts at `now_us`, joined to the chain
// when it starts within `slack_us` of the chain's deadline (a backend whose
// presents wait for the display's refresh allows a frame more).
uint64_t chain_wait_ms(WaitChain& chain, uint64_t now_us, unsigned ms, uint64_t slack_us = wait_chain_slack_us);

// A wait that ends at a fixed point (a frame boundary) starts a chain there.
uint64_t chain_wait_until(WaitChain& chain, uint64_t deadline_us);

void break_wait_chain(WaitChain& chain);
