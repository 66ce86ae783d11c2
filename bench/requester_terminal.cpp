// Opening the file requester on a huge folder, seen from the terminal: the
// real program runs in a pseudo-terminal in a folder of 100,000 (then
// 200,000) empty files, is taken to the plain text drill's requester (the
// item's letter with Shift, then Space on its help page), and is timed from
// the Space to the first file name on the screen. `ls -f` on the same folder
// is timed in the same run, its output thrown away, after each opening, so
// that whatever else the machine does falls on both alike.
//
// The folder: names like texts ("t0000001.asc"), three in four matching the
// drill's mask "*.ASC" (in lower or upper case), the others ".txt" or
// ".doc", and one in 5,000 a folder.
//
// Both times are printed: wall time (what the user waits, the terminal's
// reading of the output included) and processor time (the program's threads
// from the Space to the name, the `ls` child's whole run). The ratio of each
// opening to the `ls` beside it; the medians. Goal: at most 2 x.
//
// Usage: bench_requester_terminal [folder for the test trees] [runs]   (/tmp, 5)

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_measure.h"

extern char** environ;

namespace {
using Clock = PtySession::Clock;

struct Timing {
    double wall_ms = 0, cpu_ms = 0;
};

std::string name_of(int i) {
    static const char* const endings[] = {".asc", ".ASC", ".asc", ".txt", ".asc", ".asc", ".ASC", ".doc"};
    char name[32];
    std::snprintf(name, sizeof name, "t%07d%s", i, endings[i % 8]);
    return name;
}

bool is_folder(int i) { return i % 5000 == 0; }

void make_tree(const std::string& folder, int entries) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < entries; ++i) {
        std::string path = folder + "/" + name_of(i);
        if (is_folder(i)) {
            ::mkdir(path.c_str(), 0755);
        } else {
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) ::close(fd);
        }
    }
}

// The name the file list shows first: the lowest matching file, as the
// list sorts (the names differ only in their digits before the ending).
std::string first_listed_file(int entries) {
    for (int i = 0; i < entries; ++i) {
        std::string name = name_of(i);
        if (!is_folder(i) && (name.ends_with(".asc") || name.ends_with(".ASC"))) return name;
    }
    return {};
}

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Processor time of every thread of the process so far, in nanoseconds.
double process_cpu_ns(pid_t pid) {
    double total = 0;
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        if (in >> ns) total += ns;
    }
    return total;
}

Timing time_ls(const std::string& folder) {
    std::vector<char*> argv = {const_cast<char*>("ls"), const_cast<char*>("-f"), const_cast<char*>(folder.c_str()),
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = Clock::now();
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) ::wait4(pid, &status, 0, &usage);
    auto end = Clock::now();
    posix_spawn_file_actions_destroy(&actions);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {ms_between(start, end), ms(usage.ru_utime) + ms(usage.ru_stime)};
}



// One opening of the requester; a wall time of 0 when it failed.
Timing time_opening(const std::string& folder, const std::string& first_name) {
    PtyOptions options;
    options.directory = folder;
    PtySession s({LORIVANE_BINARY, "NT"}, options);
    if (!s.wait_for([&] { return s.shows("Main Menu"); }) ||
        !s.send_until("P", [&] { return s.shows("follow the moving window"); })) {
        std::fprintf(stderr, "the plain text drill's help page did not appear\n");
        return {};
    }
    // Let the help page's key read start, so that the Space is not dropped.
    s.pump(300);
    size_t from = s.wire.size();
    double cpu_before = process_cpu_ns(s.pid());
    auto sent = Clock::now();
    s.send(" ");
    size_t at = std::string::npos;
    bool shown = s.wait_for([&] { return (at = s.wire.find(first_name, from)) != std::string::npos; }, 30000);
    double cpu_after = process_cpu_ns(s.pid());
    if (!shown || !s.shows(first_name)) {
        std::fprintf(stderr, "%s did not appear on the screen\n", first_name.c_str());
        return {};
    }
    Timing took{ms_between(sent, arrival(s, at + first_name.size() - 1)), (cpu_after - cpu_before) / 1e6};
    s.send("\x1b");
    if (s.wait_exit(2000) < 0) ::kill(s.pid(), SIGKILL);
    return took;
}

double median(std::vector<double> values) { return percentile(std::move(values), 50); }
}  // namespace

int main(int argc, char** argv) {
    std::string base = argc > 1 ? argv[1] : "/tmp";
    int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::printf("%8s | %12s %11s %6s | %12s %11s %6s   (medians of %d)\n", "entries", "open wall ms", "ls wall ms",
                "ratio", "open cpu ms", "ls cpu ms", "ratio", runs);
    bool met = true;
    for (int entries : {100000, 200000}) {
        std::string folder = base + "/lorivane-open-" + std::to_string(::getpid()) + "-" + std::to_string(entries);
        make_tree(folder, entries);
        std::string first_name = first_listed_file(entries);
        time_ls(folder);  // into the page cache
        std::vector<double> open_wall, open_cpu, ls_wall, ls_cpu, wall_ratio, cpu_ratio;
        for (int run = 0; run < runs; ++run) {
            Timing opening = time_opening(folder, first_name);
            Timing ls = time_ls(folder);
            if (opening.wall_ms <= 0) {
                std::filesystem::remove_all(folder);
                return 1;
            }
            open_wall.push_back(opening.wall_ms);
            open_cpu.push_back(opening.cpu_ms);
            ls_wall.push_back(ls.wall_ms);
            ls_cpu.push_back(ls.cpu_ms);
            wall_ratio.push_back(opening.wall_ms / ls.wall_ms);
            cpu_ratio.push_back(opening.cpu_ms / std::max(ls.cpu_ms, 0.001));
        }
        std::filesystem::remove_all(folder);
        std::printf("%8d | %12.1f %11.1f %5.2fx | %12.1f %11.1f %5.2fx\n", entries, median(open_wall), median(ls_wall),
                    median(wall_ratio), median(open_cpu), median(ls_cpu), median(cpu_ratio));
        met = met && median(wall_ratio) <= 2.0 && median(cpu_ratio) <= 2.0;
    }
    std::printf("goal (at most 2 x ls -f, wall and processor time) %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
