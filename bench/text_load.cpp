// Loading 50 MB texts, timed against `wc -l` on the same files in the same
// run, with the peak memory of a load and the time of a line full of
// centring codes.
//
// Texts: plain, magazine, and plain in UTF-8 (converted while loading),
// each loaded under every table of byte kernels the processor runs (sse2,
// scalar), the best first.
// Goals, for the best table: a load within 4 x the time of `wc -l`; peak
// memory at most raw + formatted size + 1 MB; a 1 MB line of 10,000 "^C"
// codes in under a second. The other tables' rows show what a processor
// without them would see.
// "fresh ms" is the time to allocate and write blocks of the raw and the
// formatted size once: the part of a load that no reading or formatting
// speed can remove.
//
// Usage: bench_text_load [megabytes]        (default 50)
//        bench_text_load --peak plain|magazine FILE    (run by the above)

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "encoding/kernels/byte_kernels.h"
#include "platform/scripted/scripted_platform.h"
#include "screen/screen.h"
#include "text/text_loading.h"
#include "text/text_memory.h"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;
constexpr int repeats = 5;

// ---- texts -------------------------------------------------------------------

struct WordSource {
    std::mt19937 random{1989};
    const std::vector<std::string> syllables = {"ra", "ven", "lo",  "mi",  "sta", "for", "den", "ka",  "tu",  "ber",
                                                "ni", "ol",  "que", "sim", "par", "e",   "a",   "ion", "gre", "to"};
    std::string word() {
        std::string w;
        int n = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < n; ++i) w += syllables[random() % syllables.size()];
        return w;
    }
    unsigned below(unsigned n) { return static_cast<unsigned>(random() % n); }
};

// Lines of 50 to 75 characters ending in CR LF, paragraphs between empty lines.
std::string body_line(WordSource& words) {
    std::string line;
    unsigned width = 50 + words.below(26);
    while (line.size() < width) {
        if (!line.empty()) line += ' ';
        line += words.word();
    }
    return line;
}

std::string plain_text(size_t bytes) {
    WordSource words;
    std::string text;
    text.reserve(bytes + 200);
    while (text.size() < bytes) {
        unsigned lines = 3 + words.below(8);
        text += "\t";
        for (unsigned i = 0; i < lines; ++i) text += body_line(words) + "\r\n";
        text += "\r\n";
    }
    text.resize(bytes);
    return text;
}

// The plain text as an editor saves it in UTF-8 today: each line has its
// first word in typographic quotes and one accented letter, some three
// multi-byte characters a line. Cut so that it stays valid UTF-8.
std::string utf8_text(size_t bytes) {
    const std::string plain = plain_text(bytes);
    std::string text;
    text.reserve(bytes + bytes / 8);
    for (size_t start = 0; start < plain.size() && text.size() < bytes;) {
        size_t end = std::min(plain.find('\n', start), plain.size() - 1) + 1;
        std::string line = plain.substr(start, end - start);
        start = end;
        size_t word = line.find_first_not_of('\t'), space = line.find(' ');
        if (space != std::string::npos && word < space) {
            line.insert(space, "\xE2\x80\x9D");
            line.insert(word, "\xE2\x80\x9C");
        }
        if (size_t e = line.find('e'); e != std::string::npos) line.replace(e, 1, "\xC3\xA9");
        text += line;
    }
    text.resize(std::min(text.size(), bytes));
    while (!text.empty() && static_cast<unsigned char>(text.back()) >= 0x80) text.pop_back();
    return text;
}

std::string magazine_text(size_t bytes) {
    WordSource words;
    std::string text;
    text.reserve(bytes + 200);
    while (text.size() < bytes) {
        text += "^C" + words.word() + " " + words.word() + "\r\n\r\n";
        unsigned paragraphs = 2 + words.below(4);
        for (unsigned p = 0; p < paragraphs; ++p) {
            text += "^F";
            unsigned lines = 3 + words.below(8);
            for (unsigned i = 0; i < lines; ++i) {
                std::string line = body_line(words);
                if (words.below(10) == 0) line += " ||" + words.word() + "|| ~~";
                text += line + "\r\n";
            }
            text += "\r\n";
        }
        text += "^R-- " + words.word() + "\r\n\r\n";
    }
    text.resize(bytes);
    return text;
}

std::string centring_line() {
    std::string text;
    const std::string filler(98, 'x');
    for (int i = 0; i < 10'000; ++i) text += "^C" + filler;
    return text + "\r\n";
}

void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// ---- measuring -----------------------------------------------------------------

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Wall time of one run of a program, start to exit.
double run_program(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = Clock::now();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    double elapsed = seconds_since(start);
    posix_spawn_file_actions_destroy(&actions);
    return elapsed;
}

using Loader = TextBlock (*)(const char*);

double load_time(Loader load, const std::string& path) {
    auto start = Clock::now();
    TextBlock text = load(path.c_str());
    const double elapsed = seconds_since(start);
    if (!text) {
        std::fprintf(stderr, "could not load %s\n", path.c_str());
        std::exit(1);
    }
    return elapsed;
}

double best_load_time(Loader load, const std::string& path) {
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) best = std::min(best, load_time(load, path));
    return best;
}

double wc_time(const std::string& path) { return run_program({"wc", "-l", path}); }

// `wc -l` and a load under each table in turn, each the best of its rounds:
// on a shared machine whatever else runs slows them alike.
struct Timings {
    double wc = 1e9;
    std::vector<double> loads;
};

Timings best_times_side_by_side(Loader load, const std::string& path) {
    const auto tables = available_byte_kernels();
    Timings best;
    best.loads.assign(tables.size(), 1e9);
    for (int i = 0; i < repeats; ++i) {
        best.wc = std::min(best.wc, wc_time(path));
        for (size_t k = 0; k < tables.size(); ++k) {
            use_byte_kernels(*tables[k]);
            best.loads[k] = std::min(best.loads[k], load_time(load, path));
        }
    }
    use_byte_kernels(*tables.front());
    return best;
}

// The floor under any load that holds both texts: allocating blocks of the
// raw and formatted sizes and writing every byte once. Fresh pages are
// cleared by the system on first touch, which costs more than reading them.
double best_fresh_memory_time(uint64_t raw, uint64_t formatted) {
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        auto start = Clock::now();
        TextBlock a = allocate_text_block(raw + 1), b = allocate_text_block(formatted + 1);
        std::memset(a.get(), 1, raw + 1);
        std::memset(b.get(), 1, formatted + 1);
        best = std::min(best, seconds_since(start));
    }
    return best;
}

long max_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Child mode: the growth of the peak resident size over one load, and the
// sizes it was made of. Printed as "peak_kb raw_bytes formatted_bytes". The
// child loads with the table LORIVANE_BYTE_KERNELS names.
int report_peak(const char* format, const char* path) {
    Loader load = std::strcmp(format, "plain") == 0 ? load_plain_text : load_magazine_text;
    long before = max_rss_kb();
    TextBlock text = load(path);
    long after = max_rss_kb();
    if (!text) return 1;
    std::printf("%ld %llu %zu\n", after - before, static_cast<unsigned long long>(std::filesystem::file_size(path)),
                std::strlen(text.get()));
    return 0;
}

struct Peak {
    double peak_mb, raw_mb, formatted_mb;
    uint64_t raw, formatted;
};

Peak measure_peak(const char* self, const char* format, const std::string& path, const ByteKernels& kernels) {
    std::string command =
        std::string("LORIVANE_BYTE_KERNELS=") + kernels.name + " " + self + " --peak " + format + " " + path;
    FILE* child = popen(command.c_str(), "r");
    long peak_kb = 0;
    unsigned long long raw = 0, formatted = 0;
    if (!child || std::fscanf(child, "%ld %llu %llu", &peak_kb, &raw, &formatted) != 3) {
        std::fprintf(stderr, "peak measurement failed\n");
        std::exit(1);
    }
    pclose(child);
    return {peak_kb / 1024.0, raw / 1048576.0, formatted / 1048576.0, raw, formatted};
}

void install_quiet_platform(ScriptedPlatform& backend) {
    backend.record_frames = false;
    install_platform(&backend);
    screen_init();
}
}  // namespace

int main(int argc, char** argv) {
    ScriptedPlatform backend;
    install_quiet_platform(backend);
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) return report_peak(argv[2], argv[3]);

    const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    std::string dir = (std::filesystem::temp_directory_path() / "lorivane-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return 1;
    const std::string plain_path = dir + "/PLAIN.ASC", magazine_path = dir + "/MAGAZINE.TXT";
    const std::string centring_path = dir + "/CENTRES.TXT", utf8_path = dir + "/UTF8.ASC";
    write_file(plain_path, plain_text(megabytes << 20));
    write_file(magazine_path, magazine_text(megabytes << 20));
    write_file(centring_path, centring_line());
    write_file(utf8_path, utf8_text(megabytes << 20));

    std::printf("%-10s %-7s %6s %8s %6s %9s %6s %9s %8s %8s %8s\n", "text", "kernels", "MB", "load ms", "MB/s",
                "wc -l ms", "ratio", "fresh ms", "peak MB", "raw+fmt", "goal MB");
    struct Row {
        const char* name;
        const char* format;
        Loader load;
        const std::string& path;
    } rows[] = {{"plain", "plain", load_plain_text, plain_path},
                {"magazine", "magazine", load_magazine_text, magazine_path},
                {"utf-8", "plain", load_plain_text, utf8_path}};
    const ByteKernels& best = *available_byte_kernels().front();
    bool all_met = true;
    for (const Row& row : rows) {
        double mb = std::filesystem::file_size(row.path) / 1048576.0;
        wc_time(row.path);  // the file is in the page cache for both
        const Timings times = best_times_side_by_side(row.load, row.path);
        double fresh = -1;
        for (size_t k = 0; k < available_byte_kernels().size(); ++k) {
            const ByteKernels& kernels = *available_byte_kernels()[k];
            const double load = times.loads[k], wc = times.wc;
            Peak peak = measure_peak(argv[0], row.format, row.path, kernels);
            double goal = peak.raw_mb + peak.formatted_mb + 1;
            if (fresh < 0) fresh = best_fresh_memory_time(peak.raw, peak.formatted);
            std::printf("%-10s %-7s %6.1f %8.1f %6.0f %9.1f %5.2fx %9.1f %8.1f %8.1f %8.1f\n", row.name, kernels.name,
                        mb, load * 1e3, mb / load, wc * 1e3, load / wc, fresh * 1e3, peak.peak_mb,
                        peak.raw_mb + peak.formatted_mb, goal);
            if (&kernels == &best) all_met = all_met && load <= 4 * wc && peak.peak_mb <= goal;
        }
    }
    double centring = best_load_time(load_magazine_text, centring_path);
    std::printf("1 MB line of 10,000 ^C codes: %.1f ms (goal < 1000 ms)\n", centring * 1e3);
    all_met = all_met && centring < 1.0;
    std::printf("goals (%s) %s\n", best.name, all_met ? "met" : "NOT met");
    std::filesystem::remove_all(dir);
    return 0;
}
