// The journal for the shell: the pages as text (UTF-8 or ASCII) and every
// result as CSV.

#include <gtest/gtest.h>

#include <algorithm>

#include "made_up_results.h"
#include "progress/progress_report.h"
#include "support/test_support.h"

namespace {

constexpr int64_t now = 1'765'000'000;

TEST(ProgressReport, UsesBlockCharactersInUtf8AndStandInsInAscii) {
    TempDir dir;
    Journal j;
    ASSERT_TRUE(journal_open(j, dir.path() + "/journal.sqlite3")) << j.notice;
    ASSERT_TRUE(record_made_up_results(j, made_up_results(12, now)));
    const std::string utf8 = progress_report(j, now, true);
    const std::string ascii = progress_report(j, now, false);
    journal_close(j);
    EXPECT_NE(utf8.find("\u2588"), std::string::npos) << "█";
    EXPECT_NE(utf8.find("\u2592"), std::string::npos) << "▒ for the invalid tests";
    for (char c : ascii) ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
    EXPECT_NE(ascii.find('#'), std::string::npos);
    EXPECT_NE(ascii.find(':'), std::string::npos) << "invalid bars stay told apart";
    const std::vector<std::string> lines = lines_of(ascii);
    // Both encodings lay out the same number of lines, and every line of the ASCII form stays
    // within 76 characters.
    EXPECT_EQ(lines_of(utf8).size(), lines.size());
    for (const char* title : {"Comprehension Test", "Recognizing Phrases", "Eye Scanning Drill"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), title), lines.end()) << title;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 76u) << line;
}

// Splits RFC 4180 text into records of fields: the reading side, to check
// the writing side.
std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
    // Starts with one record holding one empty field; commas open fields and CR LF opens records,
    // but only outside quotes.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled quote inside a quoted field is one literal quote, so it must be tested before
        // the toggle below.
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            records.back().back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            records.back().emplace_back();
        } else if (!quoted && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.emplace_back(1);
            ++i;
        } else {
            // Anything else, including a CR or LF inside quotes or a lone one, is field text.
            records.back().back() += c;
        }
    }
    // The text must end in CR LF, which leaves this empty record to drop.
    records.pop_back();  // after the last CR LF
    return records;
}

TEST(ResultsCsv, EveryResultOneRecordWithAwkwardNamesQuoted) {
    JournalContents contents = made_up_results(3, now);
    // A comma, quotes and a newline, so the field must be quoted with its quotes doubled.
    contents.comprehension[0].article = "Odd, \"quoted\"\nname.CMP";
    const std::string csv = results_csv(contents);
    EXPECT_EQ(csv.find("kind,when,name,"), 0u);
    EXPECT_NE(csv.find("\"Odd, \"\"quoted\"\"\nname.CMP\""), std::string::npos);
    const auto records = parse_csv(csv);
    // The header plus three records of each kind: comprehension at 1 to 3, recognition at 4 to 6,
    // eye_scan at 7 to 9.
    ASSERT_EQ(records.size(), 1u + 3 + 3 + 3);
    for (const auto& record : records) ASSERT_EQ(record.size(), records[0].size());
    EXPECT_EQ(records[1][0], "comprehension");
    EXPECT_EQ(records[1][2], contents.comprehension[0].article);
    EXPECT_EQ(records[4][0], "recognition");
    EXPECT_EQ(records[7][0], "eye_scan");
    EXPECT_EQ(records[7][6], std::to_string(contents.scans[0].words_per_minute));
    // Only the timestamp's width and its trailing Z are checked, not its value.
    EXPECT_EQ(records[1][1].size(), std::string("2025-12-06T05:46:40Z").size());
    EXPECT_EQ(records[1][1].back(), 'Z');
}

TEST(ResultsCsv, AnEmptyJournalIsTheHeaderAlone) { EXPECT_EQ(lines_of(results_csv({})).size(), 1u); }

}  // namespace
