/*
 * Each wait either continues from the chain's last deadline or starts from the clock.
 */
#include "platform/wait_chain.h"

uint64_t chain_wait_ms(WaitChain& chain, uint64_t now_us, unsigned ms, uint64_t slack_us) {
    // A deadline still ahead makes the unsigned difference wrap huge, so such a wait starts from
    // now.
    bool joins = chain.open && now_us - chain.deadline_us < slack_us;
    uint64_t base = joins ? chain.deadline_us : now_us;
    return chain_wait_until(chain, base + uint64_t{ms} * 1000);
}

uint64_t chain_wait_until(WaitChain& chain, uint64_t deadline_us) {
    chain.deadline_us = deadline_us;
    chain.open = true;
    return deadline_us;
}

void break_wait_chain(WaitChain& chain) { chain.open = false; }
