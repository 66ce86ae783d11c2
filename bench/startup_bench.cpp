// Processor time of `lorivane --version` beside `dialog --version`: runs of
// the two alternate, so that whatever else the machine does falls on both,
// and each pair gives one ratio. Processor time (user and system, as the
// kernel counts it for the child), not wall time: what loading and linking
// the program's libraries costs, without waiting for the screen.
//
//   bench_startup [RUNS] [LORIVANE]   (20 pairs; the program of this build)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// The processor time, in microseconds, of one run of `program --version`;
// -1 when it cannot be run.
double processor_us(const std::string& program) {
    pid_t child = fork();
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout)) _exit(127);
        execlp(program.c_str(), program.c_str(), "--version", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return -1;
    auto us = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); };
    return us(usage.ru_utime) + us(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::string lorivane = argc > 2 ? argv[2] : LORIVANE_BINARY;
    std::vector<double> ours, theirs, ratios;
    for (int i = 0; i < runs; ++i) {
        const double a = processor_us(lorivane), b = processor_us("dialog");
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "bench_startup: cannot run %s\n", a < 0 ? lorivane.c_str() : "dialog");
            return 1;
        }
        ours.push_back(a);
        theirs.push_back(b);
        ratios.push_back(a / std::max(b, 1.0));
    }
    std::printf("lorivane --version  %8.0f us processor time (median of %d)\n", median(ours), runs);
    std::printf("dialog --version    %8.0f us processor time (median of %d)\n", median(theirs), runs);
    std::printf("ratio, paired       %8.2f x (median; goal at most 1.5 x)\n", median(ratios));
    return 0;
}
