// Reading a huge folder into the file requester's two lists, timed against
// `ls -f` on the same folder in the same run, both with the folder in the
// page cache (each is run once before it is timed).
//
// One reading is what the requester does when it opens or changes folder:
// read_directory, both lists drawn from their first entry, the list freed.
// No samples folder is offered, so every entry is the folder's own.
// The folder holds the given number of empty files named like texts
// ("t0000001.txt"), all matching the mask, and 1 in 100 of them are folders.
//
// Goals: at most 3 x the time of `ls -f` at 100,000 entries, and growth
// that stays linear: the time per entry at 200,000 within 1.5 x of the time
// per entry at 100,000. Both are judged on processor time (user and system,
// the reading's own and that of the `ls` child): on a shared machine the
// wall-clock times, shown beside them, mostly measure the wait for a core.
//
// Usage: bench_requester_listing [folder for the test trees]   (default /tmp)

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/data_files.h"
#include "platform/scripted/scripted_platform.h"
#include "requester/directory_listing.h"
#include "screen/screen.h"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;
constexpr int repeats = 5;

void make_tree(const std::string& folder, int entries) {
    std::filesystem::create_directories(folder);
    char name[32];
    for (int i = 0; i < entries; ++i) {
        std::snprintf(name, sizeof name, "/t%07d.txt", i);
        std::string path = folder + name;
        if (i % 100 == 0) {
            ::mkdir(path.c_str(), 0755);
        } else {
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) ::close(fd);
        }
    }
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double process_cpu_seconds() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double children_cpu_seconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Timing {
    double wall = 0, cpu = 0;
};

// `ls -f folder`, its output thrown away, as a child process like any shell's.
Timing time_ls(const std::string& folder) {
    std::vector<char*> argv = {const_cast<char*>("ls"), const_cast<char*>("-f"), const_cast<char*>(folder.c_str()),
                               nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = Clock::now();
    double cpu_start = children_cpu_seconds();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) ::waitpid(pid, &status, 0);
    Timing took{seconds_since(start), children_cpu_seconds() - cpu_start};
    posix_spawn_file_actions_destroy(&actions);
    return took;
}

struct Reading {
    Timing timing;
    int directories, files;
};

Reading time_reading(const std::string& folder) {
    char path[4096] = {};
    std::snprintf(path, sizeof path, "%s/", folder.c_str());
    auto start = Clock::now();
    double cpu_start = process_cpu_seconds();
    int directories = 0, files = 0;
    {
        DirList entries = read_directory(path, "*.TXT");
        directories = draw_entry_list(2, 7, 0x30, entries.first(), 1, kind_directory);
        files = draw_entry_list(21, 7, 0x30, entries.first(), 1, kind_file);
    }
    return {{seconds_since(start), process_cpu_seconds() - cpu_start}, directories, files};
}

// The best wall-clock and the best processor time of the runs.
template <typename F>
Timing best_of(F run) {
    Timing best{1e9, 1e9};
    run();  // into the page cache
    for (int i = 0; i < repeats; ++i) {
        Timing t = run();
        best = {std::min(best.wall, t.wall), std::min(best.cpu, t.cpu)};
    }
    return best;
}
}  // namespace

int main(int argc, char** argv) {
    std::string base = argc > 1 ? argv[1] : "/tmp";
    data_directories.clear();
    ScriptedPlatform backend;
    install_platform(&backend);
    screen_init();

    std::printf("%9s | %15s %13s %6s %13s | %15s %13s %6s\n", "entries", "reading cpu ms", "ls -f cpu ms", "ratio",
                "cpu us/entry", "reading wall ms", "ls -f wall ms", "ratio");
    double per_entry_first = 0, per_entry_last = 0, first_ratio = 0;
    for (int entries : {100000, 200000}) {
        std::string folder = base + "/lorivane-bench-" + std::to_string(::getpid()) + "-" + std::to_string(entries);
        make_tree(folder, entries);
        Reading last{};
        Timing reading = best_of([&] {
            last = time_reading(folder);
            return last.timing;
        });
        Timing ls = best_of([&] { return time_ls(folder); });
        std::filesystem::remove_all(folder);
        if (last.directories + last.files != entries + 1) {
            std::fprintf(stderr, "listed %d folders and %d files of %d\n", last.directories, last.files, entries);
            return 1;
        }
        double per_entry = reading.cpu / entries * 1e6;
        if (entries == 100000) {
            per_entry_first = per_entry;
            first_ratio = reading.cpu / ls.cpu;
        }
        per_entry_last = per_entry;
        std::printf("%9d | %15.1f %13.1f %5.2fx %13.3f | %15.1f %13.1f %5.2fx\n", entries, reading.cpu * 1e3,
                    ls.cpu * 1e3, reading.cpu / ls.cpu, per_entry, reading.wall * 1e3, ls.wall * 1e3,
                    reading.wall / ls.wall);
    }
    bool met = first_ratio <= 3.0 && per_entry_last <= 1.5 * per_entry_first;
    std::printf("goals (<= 3 x ls -f at 100,000; per entry at 200,000 <= 1.5 x) %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
