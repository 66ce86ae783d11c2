/*
 * Writes the journal out as text for a shell. progress_report builds each progress page through
 * progress_page_from and converts its code-page-437 lines to UTF-8 or to ASCII. results_csv writes
 * every stored result as a CSV row. All rows share one 17-column layout; each kind of result fills
 * only its own columns and leaves the rest empty.
 */
#include "progress/progress_report.h"

#include "encoding/cp437.h"
#include "platform/journal/journal_text.h"
#include "progress/progress_chart.h"
#include "progress/progress_pages.h"

namespace {
// Stand-ins that keep the chart readable in ASCII: solid and shaded bars
// stay told apart.
char chart_ascii(uint8_t ch) {
    switch (ch) {
    // Each case matches a byte that the chart or fit_text writes: the four block characters, the
    // axis characters of progress_chart.cpp and the cut mark. Both half-cell tops become '.', so
    // solid and shaded bars stay apart by their full cells.
    case full_block: return '#';
    case lower_half: return '.';
    case shaded_block: return ':';
    case light_shade: return '.';
    case 0xB3: return '|';
    case 0xB4: return '+';
    case 0xC0: return '+';
    case 0xC4: return '-';
    case 0xAF: return '>';
    default: return cp437_ascii_stand_in(ch);
    }
}

std::string text_line(const std::string& cp437, bool utf8) {
    std::string out;
    for (char c : cp437) {
        const auto ch = static_cast<uint8_t>(c);
        if (utf8)
            append_utf8(out, ch < 0x80 ? static_cast<char32_t>(ch) : cp437_to_unicode(ch));
        else
            out += ch < 0x80 && ch >= 0x20 ? c : chart_ascii(ch);
    }
    return out + "\n";
}

// --- CSV

const char csv_header[] =
    "kind,when,name,article_hash,words,seconds,words_per_minute,questions,right_answers,valid,level,flash_ms,"
    "adaptation,level_after,flash_ms_after,box_width,lines_covered";
// Must equal the number of names in csv_header, since every row writes exactly this many fields.
constexpr int csv_columns = 17;

// RFC 4180 asks only for quoting a field that holds a comma, a quote or a
// line break, with its quotes doubled; that is all a writer needs, so it is
// written here rather than taken from a library.
std::string csv_field(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

struct CsvRow {
    std::string fields[csv_columns];
    std::string line() const {
        std::string out;
        // Fields a row never set stay empty and are written as nothing between commas.
        for (int i = 0; i < csv_columns; ++i) out += (i ? "," : "") + csv_field(fields[i]);
        return out + "\r\n";
    }
};

std::string n(int64_t value) { return std::to_string(value); }

CsvRow comprehension_row(const ComprehensionResult& r) {
    return {{"comprehension", journal_utc_timestamp(r.taken_at), r.article, r.article_hash, n(r.words),
             n(r.reading_seconds), n(r.words_per_minute), n(r.questions), n(r.right_answers), r.valid ? "1" : "0"}};
}

CsvRow series_row(const RecognitionRun& run, const RecognitionSeries& s) {
    CsvRow row{{"recognition", journal_utc_timestamp(run.started_at)}};
    // Field indices follow csv_header: 8 is right_answers, and 10 through 14 run from level to
    // flash_ms_after. The words, questions and box columns stay empty.
    row.fields[8] = n(s.right_answers);
    row.fields[10] = n(s.level);
    row.fields[11] = n(s.flash_ms);
    row.fields[12] = s.adaptation;
    row.fields[13] = n(s.level_after);
    row.fields[14] = n(s.flash_ms_after);
    return row;
}

CsvRow scan_row(const ScanResult& r) {
    CsvRow row{{"eye_scan", journal_utc_timestamp(r.scanned_at), r.text}};
    row.fields[5] = n(r.seconds_scanned);
    row.fields[6] = n(r.words_per_minute);
    row.fields[15] = n(r.box_width);
    row.fields[16] = n(r.lines_covered);
    return row;
}
}  // namespace

std::string progress_report(Journal& j, int64_t now, bool utf8) {
    std::string out;
    for (int index = 0; index < progress_page_count; ++index) {
        const ProgressPage page = progress_page_from(j, index, now);
        if (!out.empty()) out += "\n";
        out += text_line(page.title, utf8);
        // The underline is as long as the title in bytes, which matches its width on screen only
        // while the title is ASCII.
        out += std::string(page.title.size(), '=') + "\n";
        for (const std::string& line : page.lines) out += text_line(line, utf8);
    }
    return out;
}

std::string results_csv(const JournalContents& contents) {
    std::string out = std::string(csv_header) + "\r\n";
    // Rows are grouped by kind (comprehension first, then recognition, then scans) rather than
    // merged by time.
    for (const ComprehensionResult& r : contents.comprehension) out += comprehension_row(r).line();
    for (const RecognitionRun& run : contents.recognition)
        for (const RecognitionSeries& s : run.series) out += series_row(run, s).line();
    for (const ScanResult& r : contents.scans) out += scan_row(r).line();
    return out;
}
