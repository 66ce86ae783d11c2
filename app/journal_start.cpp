#include "app/journal_start.h"

#include <cstdio>

#include "platform/journal/journal_place.h"
#include "platform/journal/journal_records.h"
#include "platform/journal/journal_text.h"
#include "progress/progress_report.h"

void open_journal_if_asked(bool switch_given) {
    const JournalRequest request = journal_request_from_environment(switch_given);
    if (request.asked) journal_open(journal, request.path);
}

int print_progress(bool csv) {
    // Reading asks for no switch: --progress is the request.
    const JournalRequest request = journal_request_from_environment(true);
    Journal reader;
    if (!journal_open(reader, request.path, false)) {
        std::fprintf(stderr, "lorivane: %s\n", reader.notice.c_str());
        return 1;
    }
    // The pages read only what they show; the CSV is every result.
    const std::string out =
        csv ? results_csv(journal_read_all(reader)) : progress_report(reader, journal_now(), locale_is_utf8());
    journal_close(reader);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
