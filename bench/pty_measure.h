#pragma once
// Measuring the real program from outside, in a pseudo-terminal: when bytes
// arrived, how much CPU the program used, and percentiles of the samples.

#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "pty_session.h"

inline double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(std::ceil(p / 100 * values.size())) - 1;
    return values[std::min(at, values.size() - 1)];
}

// When the wire byte at `offset` arrived.
inline PtySession::Clock::time_point arrival(const PtySession& s, size_t offset) {
    for (const auto& chunk : s.chunks)
        if (chunk.end > offset) return chunk.at;
    return PtySession::Clock::now();
}

// CPU time the process has used so far, in nanoseconds.
inline double cpu_ns(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns;
}
