/*
 * Tests reading files in text mode and loading them as plain or magazine text. read_text_file is
 * checked for carriage-return removal, Ctrl-Z ends, the conversion of valid UTF-8 to code page 437
 * bytes, and refusal of things that are not files; each read case runs under every byte-kernel
 * table. The Loading fixture then checks that a load replaces the global text_document only when
 * it succeeds, shows the loading and evaluating boxes and puts the screen back. It also checks
 * that a missing file, any failed allocation, a quit request or an oversize file leaves the
 * document and the screen as they were.
 */
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/files/files.h"
#include "support/each_byte_kernels.h"
#include "support/test_support.h"
#include "text/read_text_file.h"
#include "text/text_formats.h"
#include "text/text_loading.h"
#include "text/text_memory.h"

namespace {
using namespace std::string_literals;

using Loader = TextBlock (*)(const char*);

// ---- reading files in text mode --------------------------------------------

struct ReadCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

// A read looks for quit requests on the backend. Each case runs under
// every table of byte kernels this processor runs.
class ReadTextFile : public ScriptedTest,
                     public ::testing::WithParamInterface<std::tuple<ReadCase, const ByteKernels*>> {};

TEST_P(ReadTextFile, ReadsInTextMode) {
    const auto& [read, kernels] = GetParam();
    const KernelsInUse in_use(kernels);
    TempDir dir;
    TextBlock raw = read_text_file(dir.write("FILE.TXT", read.bytes).c_str());
    ASSERT_TRUE(raw);
    // Compares the expected length plus one, so the block's terminating NUL is checked too, and
    // embedded NULs such as the one in NulIsKept are compared rather than ending the comparison.
    EXPECT_EQ(std::string(raw.get(), read.expected.size() + 1), read.expected + '\0');
}

// Random bytes other than 0x1A, which would end the data. The fixed seed gives the same text on
// every run.
std::string every_byte_but_ctrl_z(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string s;
    while (s.size() < n) {
        char c = static_cast<char>(random() % 256);
        if (c != '\x1a') s += c;
    }
    return s;
}

std::string without_cr(std::string s) {
    std::erase(s, '\r');
    return s;
}

// Ends with three carriage returns, so the last bytes the read must drop lie at the very end of
// the file.
const std::string big = every_byte_but_ctrl_z(100'000, 7) + "\r\r\r";

// Carriage returns at every density and position within the blocks the
// reader copies whole.
std::string dense_carriage_returns(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string s;
    while (s.size() < n) s += "\rxy\n"[random() % 4];
    return s;
}

// Used alone and as the head of CtrlZFarIntoTheFile, where everything after its Ctrl-Z is dropped.
const std::string dense = dense_carriage_returns(100'000, 11);

// Texts that are UTF-8 for thousands of bytes, and then are not, or stop
// in the middle of a sequence: read as the bytes they are.
const std::string utf8_start =
    "\xE2\x80\x9C"
    "caf\xC3\xA9\xE2\x80\x9D\r\n";
const std::string ascii_run = dense_carriage_returns(5'000, 12);

// Two- and three-byte sequences falling across the end of every transfer
// some time: 1000 is no multiple of 11.
std::string sequences_everywhere(bool converted) {
    std::string s;
    // Each 11-byte unit of "abc", é, a space, a left double quote and ½ becomes 7 bytes: é to
    // 0x82, the quote to '"', and ½ to 0xAB. 1500 units are 16,500 bytes in and 10,500 out.
    for (int i = 0; i < 1'500; ++i) s += converted ? "abc\x82 \"\xAB" : "abc\xC3\xA9 \xE2\x80\x9C\xC2\xBD";
    return s;
}
const std::string utf8_everywhere = sequences_everywhere(false);
const std::string utf8_everywhere_converted = sequences_everywhere(true);

std::string repeated(const std::string& piece, size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// InvalidUtf8ReadAsCp437 shows that a single byte that is not valid UTF-8 (0xE9 before a CR) keeps
// the whole file as raw bytes, even the valid C3 A9 before it. The two FarIntoTheFile cases do the
// same after 5000 good bytes, and Utf8CutShortAtTheEnd does it with a truncated final sequence.
// The BOM is dropped, and in Utf8EndsAtCtrlZ the lone 0xC3 after the Ctrl-Z is never examined.
const ReadCase read_cases[] = {
    ReadCase{"Empty", "", ""},
    ReadCase{"CrLfBecomesLf", "ab\r\ncd\r\n", "ab\ncd\n"},
    ReadCase{"LoneCrDisappears", "a\rb\r\rc\r", "abc"},
    ReadCase{"CtrlZEndsTheData",
             "ab\r\ncd\x1a"
             "ef\r\n",
             "ab\ncd"},
    ReadCase{"StartsWithCtrlZ",
             "\x1a"
             "abc",
             ""},
    ReadCase{"NulIsKept", "ab\0cd"s, "ab\0cd"s},
    ReadCase{"OnlyCarriageReturns", std::string(70'000, '\r'), ""},
    ReadCase{"LargerThanEveryBuffer", big, without_cr(big)},
    ReadCase{"DenseCarriageReturns", dense, without_cr(dense)},
    ReadCase{"CtrlZFarIntoTheFile", dense + "\x1a" + big, without_cr(dense)},
    ReadCase{"Utf8WithBomAndCrLf",
             "\xEF\xBB\xBF\xE2\x80\x9C"
             "caf\xC3\xA9\xE2\x80\x9D\r\n",
             "\"caf\x82\"\n"},
    ReadCase{"Utf8EndsAtCtrlZ", "\xC2\xBD\x1a\xC3", "\xAB"},
    ReadCase{"Cp437HighBytesKept", "\x82\x81\x9C\xC4\xDB\r\n", "\x82\x81\x9C\xC4\xDB\n"},
    ReadCase{"InvalidUtf8ReadAsCp437", "caf\xC3\xA9 and caf\xE9\r\n", "caf\xC3\xA9 and caf\xE9\n"},
    ReadCase{"AsciiOnlyUnchanged", "plain ~ text\r\n", "plain ~ text\n"},
    ReadCase{"Utf8ThenNoUtf8FarIntoTheFile", utf8_start + ascii_run + "caf\xE9\r\n",
             without_cr(utf8_start + ascii_run) + "caf\xE9\n"},
    ReadCase{"AsciiThenNoUtf8FarIntoTheFile", ascii_run + "caf\xE9\r\n", without_cr(ascii_run) + "caf\xE9\n"},
    ReadCase{"SequencesAcrossEveryTransferEnd", utf8_everywhere, utf8_everywhere_converted},
    ReadCase{"Utf8CutShortAtTheEnd", utf8_start + "\xE2\x80", without_cr(utf8_start) + "\xE2\x80"}};

// Pairs each read case with each byte-kernel table, and names each test after both.
INSTANTIATE_TEST_SUITE_P(Cases, ReadTextFile, each_case_with_byte_kernels(read_cases),
                         case_with_byte_kernels_name<ReadCase>);

// A UTF-8 text of several of the blocks a load converts at a time; the
// blocks' ends (4 MiB, 8 MiB) fall inside two-byte sequences.
TEST_F(ScriptedTest, Utf8TextOverManyBlocks) {
    TempDir dir;
    // 3,000,000 copies of é, CR, LF make 12,000,000 bytes, which should read as 6,000,000 bytes of
    // 0x82 and LF.
    TextBlock raw = read_text_file(dir.write("MANY.TXT", repeated("\xC3\xA9\r\n", 3'000'000)).c_str());
    ASSERT_TRUE(raw);
    // EXPECT_TRUE on == keeps a failure from printing both 6 MB strings.
    EXPECT_TRUE(std::string(raw.get()) == repeated("\x82\n", 3'000'000));
}

using ReadTextFileFails = ScriptedTest;

TEST_F(ReadTextFileFails, ForWhatIsNoFile) {
    TempDir dir;
    EXPECT_FALSE(read_text_file((dir.path() + "/MISSING.TXT").c_str()));
    EXPECT_FALSE(read_text_file(dir.path().c_str())) << "a directory";
    const std::string fifo = dir.path() + "/FIFO.TXT";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // An ordinary open of a FIFO for reading blocks until a writer appears, so this also checks
    // that the read returns at once.
    EXPECT_FALSE(read_text_file(fifo.c_str())) << "a pipe, without waiting for a writer";
}

// ---- loading: the boxes, the TextDocument, the formats from real files ----

class Loading : public ScriptedTest {
protected:
    TempDir dir;
    // The document as SetUp leaves it, compared against after each failing load.
    TextDocument before{};

    void SetUp() override {
        ScriptedTest::SetUp();
        // Clears an allocation-failure hook, so every test starts with allocations that succeed.
        text_allocation_fails = nullptr;
        // Gives each of the 25 rows its own attribute and letter, so a box left on screen, or a
        // restore to the wrong place, changes the snapshot.
        for (int r = 1; r <= 25; ++r) fill_rect(1, r, 80, 1, static_cast<uint8_t>(0x10 + r), 'a' + r % 26);
        // A view an exercise had set up, and an earlier text.
        text_document = {};
        text_document.win_left = 4;
        text_document.win_top = 5;
        text_document.win_width = 60;
        text_document.win_height = 12;
        text_document.text_attr = 0x1F;
        text_document.box_col = 9;
        text_document.box_row = 3;
        text_document.col_offset = 2;
        text_document.top_line = 6;
        // One line feed, so line_count is 2.
        text_document.text = "earlier\n";
        text_document.line_count = 2;
        text_document.wrap_width = 40;
        text_document.indexed_lines = 1;
        text_document.indexed_bytes = 8;
        before = text_document;
    }
    void TearDown() override {
        // Reset on teardown too, so fail_nth never reaches the tests that follow.
        text_allocation_fails = nullptr;
        ScriptedTest::TearDown();
    }

    // Only the window and view fields: a successful load replaces the text, its counts and its
    // index, but must keep these.
    void expect_window_and_view_kept() {
        EXPECT_EQ(text_document.win_left, before.win_left);
        EXPECT_EQ(text_document.win_top, before.win_top);
        EXPECT_EQ(text_document.win_width, before.win_width);
        EXPECT_EQ(text_document.win_height, before.win_height);
        EXPECT_EQ(text_document.text_attr, before.text_attr);
        EXPECT_EQ(text_document.box_col, before.box_col);
        EXPECT_EQ(text_document.box_row, before.box_row);
        EXPECT_EQ(text_document.col_offset, before.col_offset);
        EXPECT_EQ(text_document.top_line, before.top_line);
    }

    void expect_document_unchanged() {
        expect_window_and_view_kept();
        EXPECT_EQ(text_document.text, before.text);
        EXPECT_EQ(text_document.line_count, before.line_count);
        EXPECT_EQ(text_document.wrap_width, before.wrap_width);
        EXPECT_EQ(text_document.indexed_lines, before.indexed_lines);
        EXPECT_EQ(text_document.indexed_bytes, before.indexed_bytes);
    }

    // Which of the two boxes the terminal was shown, in order.
    std::string boxes_shown() {
        std::string shown;
        for (const Frame& frame : backend.frames) {
            std::string row;
            // Both boxes' messages appear on row 12. Each frame adds one letter per message found
            // there, so "LE" is one loading frame followed by one evaluating frame.
            for (const Cell& cell : frame.cells[12]) row += static_cast<char>(cell.ch);
            if (row.find("Loading file -- Please wait.") != std::string::npos) shown += "L";
            if (row.find("Evaluating file -- Please wait.") != std::string::npos) shown += "E";
        }
        return shown;
    }
};

struct LoadCase {
    const char* name;
    Loader loader;
    std::string bytes;
    std::string expected;
    int32_t line_count;
    // Lines in the index after the load; it can be one less than line_count when the text ends
    // with a line feed.
    uint32_t indexed_lines;
};

class LoadFile : public Loading, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFile, MakesTheFormattedTextCurrent) {
    const LoadCase& c = GetParam();
    GridSnapshot screen = snapshot_grid();
    TextBlock text = c.loader(dir.write("TEXT.ASC", c.bytes).c_str());
    ASSERT_TRUE(text);
    EXPECT_EQ(std::string(text.get()), c.expected);
    EXPECT_EQ(text_document.text, text.get());
    EXPECT_EQ(text_document.line_count, c.line_count);
    EXPECT_EQ(text_document.wrap_width, 65535);
    EXPECT_EQ(text_document.indexed_lines, c.indexed_lines);
    // Every case indexes the whole formatted text, its NUL excluded.
    EXPECT_EQ(text_document.indexed_bytes, c.expected.size());
    expect_window_and_view_kept();
    EXPECT_EQ(boxes_shown(), "LE");
    EXPECT_TRUE(snapshot_grid() == screen) << "the screen is back as it was";
}

// In MagazineCodes, "title" is 5 bytes, so ^C gives (80 - 5) / 2 = 37 spaces, and ^F gives 33. In
// MagazineUtf8 the line is measured after conversion: ½ and the ellipsis become 4 bytes, giving
// (80 - 4) / 2 = 38. In PlainCrLfTabsAndCtrlZ the tab becomes 8 spaces, and line_count is 3 but
// indexed_lines is 2, because the empty line after the last line feed is counted but not indexed.
// A '^' just before the Ctrl-Z ends the magazine text.
const LoadCase load_cases[] = {
    {"PlainEmpty", load_plain_text, "", "", 1, 0},
    {"PlainStartsWithCtrlZ", load_plain_text,
     "\x1a"
     "ab\r\n",
     "", 1, 0},
    {"PlainCrLfTabsAndCtrlZ", load_plain_text,
     "a\tb\r\ncd\r\n\x1a"
     "ef",
     "a        b\ncd\n", 3, 2},
    {"PlainNulEndsTheText", load_plain_text, "ab\r\ncd\0ef\r\n"s, "ab\ncd", 2, 2},
    {"PlainLoneCr", load_plain_text, "ab\rcd", "abcd", 1, 1},
    {"MagazineCodes", load_magazine_text, "^Ctitle\r\n^F||x\r\n",
     std::string(37, ' ') + "title\n" + std::string(33, ' ') + "|x\n", 3, 2},
    {"MagazineCodeBeforeCtrlZ", load_magazine_text,
     "ab^\x1a"
     "cd",
     "ab", 1, 1},
    {"MagazineTabKept", load_magazine_text, "a\tb\r\n", "a\tb\n", 2, 1},
    // Sizes and line lengths count the converted text.
    {"PlainUtf8", load_plain_text,
     "\xEF\xBB\xBF\xE2\x80\x98"
     "a\xE2\x80\x99\t\xC3\xBC\r\n",
     "'a'        \x81\n", 2, 1},
    {"MagazineUtf8", load_magazine_text, "^C\xC2\xBD\xE2\x80\xA6\r\n", std::string(38, ' ') + "\xAB...\n", 2, 1},
};

INSTANTIATE_TEST_SUITE_P(Formats, LoadFile, ::testing::ValuesIn(load_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loading, MissingFileLeavesEverythingAsItWas) {
    GridSnapshot screen = snapshot_grid();
    for (Loader loader : {load_plain_text, load_magazine_text}) {
        EXPECT_FALSE(loader((dir.path() + "/NONE.TXT").c_str()));
        expect_document_unchanged();
        EXPECT_TRUE(snapshot_grid() == screen);
    }
    EXPECT_EQ(boxes_shown(), "L") << "the evaluating box only follows a read file";
}

// Fails the n-th allocation (from 1) of a load; counts them all.
int allocations_seen;
int failing_allocation;
// allocations_seen counts from 1. A failing_allocation of 0 never matches, so every allocation
// succeeds and is counted.
bool fail_nth(uint64_t) { return ++allocations_seen == failing_allocation; }

TEST_F(Loading, EveryAllocationFailureGivesNoneAndChangesNothing) {
    // The source holds a ^C, a tab and a CRLF line, so both loaders convert and format something.
    std::string path = dir.write("TEXT.TXT", "^Ca\tb\r\nline two\r\n");
    GridSnapshot screen = snapshot_grid();
    text_allocation_fails = fail_nth;
    for (Loader loader : {load_plain_text, load_magazine_text}) {
        // Transfer buffer, raw text, formatted text.
        for (failing_allocation = 1; failing_allocation <= 3; ++failing_allocation) {
            allocations_seen = 0;
            // Failing the first, second or third allocation each ends the load with nothing
            // returned and nothing changed.
            EXPECT_FALSE(loader(path.c_str())) << "allocation " << failing_allocation;
            expect_document_unchanged();
            EXPECT_TRUE(snapshot_grid() == screen);
        }
        allocations_seen = 0;
        // With 0 nothing fails, and the completed load shows how many allocations it made.
        failing_allocation = 0;
        TextBlock text = loader(path.c_str());
        EXPECT_TRUE(text);
        EXPECT_EQ(allocations_seen, 3) << "a load needs three blocks";
        // Puts the fixture's document back, so the next loader's failure checks compare against
        // the same state.
        text_document = before;
    }
}

size_t open_descriptors() {
    // Counts the entries of /proc/self/fd, which include the descriptor the iterator itself holds
    // open; that entry is the same in both counts compared.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// Ctrl-C during a load of many blocks: whichever check finds the request
// (reading, the UTF-8 passes, between the formatting passes), the load ends
// there, with no descriptor left open and the earlier text still current.
TEST_F(Loading, QuitRequestEndsALongLoadAtTheNextBlock) {
    // 8-byte lines (24,000,000 bytes) that need no conversion, and their 9-byte UTF-8 form
    // (27,000,000 bytes) that goes through the UTF-8 passes; both cover several of the load's
    // blocks.
    const std::string cp437 = repeated("ab\x82 cd\r\n", 3'000'000);
    const std::string utf8 = repeated("ab\xC3\xA9 cd\r\n", 3'000'000);
    for (Loader loader : {load_plain_text, load_magazine_text}) {
        for (const std::string* bytes : {&cp437, &utf8}) {
            const std::string path = dir.write("LONG.TXT", *bytes);
            backend.quit_checks = 0;
            // The first load runs with quit_at_check 0 and must complete, as asserted below; its
            // check count sets where the later quits land.
            backend.quit_at_check = 0;
            TextBlock whole = loader(path.c_str());
            ASSERT_TRUE(whole);
            const int checks = backend.quit_checks;
            EXPECT_GE(checks, 5) << "a 24 MB load looks at least once every few megabytes";
            // The completed load made its text current, so the fixture's document is put back
            // before the failing loads are compared with it.
            text_document = before;

            const size_t descriptors = open_descriptors();
            // Quits at the first, middle and last check, so the request lands in different stages
            // of the load.
            for (int at : {1, checks / 2, checks}) {
                backend.quit_checks = 0;
                backend.quit_at_check = at;
                EXPECT_THROW(loader(path.c_str()), QuitRequest) << "quit at check " << at;
                // The load makes no check after the one that found the request.
                EXPECT_EQ(backend.quit_checks, at);
                expect_document_unchanged();
                EXPECT_EQ(open_descriptors(), descriptors);
            }
        }
    }
}

TEST_F(Loading, FileTooLargeFor32BitSizesIsRefused) {
    std::string path = dir.write("HUGE.TXT", "");
    // The file is extended to 5 GiB by resize_file, with no bytes written by the test, past what
    // 32-bit sizes hold.
    std::filesystem::resize_file(path, uint64_t{5} << 30);
    GridSnapshot screen = snapshot_grid();
    EXPECT_FALSE(load_plain_text(path.c_str()));
    expect_document_unchanged();
    EXPECT_TRUE(snapshot_grid() == screen);
}
// The formatted block holds the text and its NUL within 32-bit sizes, and
// the line count fits the document's signed 32-bit field.
TEST(TextLimits, LargestLoadableText) {
    // UINT32_MAX - 1 bytes plus the NUL is UINT32_MAX, the most that fits, so UINT32_MAX bytes do
    // not. INT32_MAX lines fit, and one more does not.
    EXPECT_TRUE(text_fits({UINT32_MAX - 1, INT32_MAX, 0}));
    EXPECT_FALSE(text_fits({UINT32_MAX, 1, 0}));
    EXPECT_FALSE(text_fits({uint64_t{1} << 36, 1, 0}));
    EXPECT_FALSE(text_fits({100, uint64_t{INT32_MAX} + 1, 0}));
    // A block beyond 32-bit sizes cannot be allocated at all.
    EXPECT_FALSE(allocate_text_block(uint64_t{UINT32_MAX} + 1));
}
}  // namespace
