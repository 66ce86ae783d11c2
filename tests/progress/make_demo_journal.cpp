// Writes a journal of made-up results, for a look at the progress screens:
//   make_demo_journal PATH [DAYS]

#include <cstdio>
#include <cstdlib>

#include "made_up_results.h"
#include "platform/journal/journal_text.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_demo_journal PATH [DAYS]\n");
        return 2;
    }
    Journal j;
    if (!journal_open(j, argv[1])) {
        std::fprintf(stderr, "%s\n", j.notice.c_str());
        return 1;
    }
    const int days = argc > 2 ? std::atoi(argv[2]) : 24;
    const bool kept = record_made_up_results(j, made_up_results(days, journal_now()));
    journal_close(j);
    return kept ? 0 : 1;
}
