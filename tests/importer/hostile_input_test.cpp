// The importer on hostile sources and in a hostile environment, run as a
// user runs it: deep nesting, archives that unpack to far more than they
// hold, huge files, FIFOs, file size limits, names with control bytes. It
// never crashes or hangs, says what is wrong in one line and leaves no file
// behind that it did not mean to write.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fixtures.h"
#include "support/test_support.h"

namespace {
#if defined(__SANITIZE_ADDRESS__)
// True when built with AddressSanitizer, detected through GCC's macro or Clang's __has_feature.
// The tests then set no virtual memory limit, because the sanitizer reserves far more address
// space than those limits allow.
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// The result of one importer run, with stdout and stderr kept whole.
struct ImporterRun {
    int status = -1;  // the exit status, or 128 + the signal
    std::string out;
    std::string err;
};

// Runs `setup` (shell commands such as "ulimit -f 100") and then the
// importer with `arguments` under `wrapper` (such as "timeout 20"), in `dir`.
ImporterRun run_importer(const TempDir& dir, const std::string& arguments, const std::string& setup = "",
                         const std::string& wrapper = "") {
    // Output goes to files in a separate temporary directory, so `dir` holds only what the
    // importer itself writes; the names_in checks rely on this.
    TempDir captured;
    // The shell runs `setup` first so that limits such as ulimit apply to the process it then
    // execs. Exec replaces the shell, so the status comes from the wrapper or the importer itself.
    // Paths are single-quoted, but `arguments` is passed as given.
    const std::string command = "cd '" + dir.path() + "' && " + (setup.empty() ? "" : setup + "; ") + "exec " +
                                wrapper + " '" LORIVANE_IMPORT_BINARY "' " + arguments + " >'" + captured.path() +
                                "/out' 2>'" + captured.path() + "/err'";
    const int result = std::system(command.c_str());
    ImporterRun run;
    // A process ended by a signal has not exited, so that case is recorded as -1.
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    run.out = file_bytes(captured.path() + "/out");
    run.err = file_bytes(captured.path() + "/err");
    return run;
}

std::vector<std::string> names_in(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // Sorted so that the comparison with an expected list does not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

bool one_line(const std::string& message) {
    // Requires the program's prefix and exactly one newline, so an empty message or one spread
    // over two lines fails.
    return message.starts_with("lorivane-import: ") && std::count(message.begin(), message.end(), '\n') == 1;
}

bool holds_control(const std::string& text) {
    // Catches C0 control bytes other than newline, and DEL. Bytes 0x80 to 0x9F are not caught
    // here, so the name test checks those through exact text.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F; });
}

// ---- nesting that a recursive walk would not survive ----------------------------

struct DeepCase {
    const char* name;
    std::string source;
    const char* file;
};

class DeepSource : public ::testing::TestWithParam<DeepCase> {};

// Each case nests one construct tens of thousands of times and ends with the word deepest, which
// must reach in.ASC, the output named after the input's stem.
TEST_P(DeepSource, ImportsWithoutCrashingAndKeepsTheText) {
    TempDir dir;
    dir.write(GetParam().file, GetParam().source);
    const ImporterRun run = run_importer(dir, GetParam().file);
    ASSERT_EQ(run.status, 0) << run.err.substr(0, 2000);
    const std::string written = file_bytes(dir.path() + "/in.ASC");
    EXPECT_NE(written.find("deepest"), std::string::npos);
}

std::string repeated(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Sizes: 40,000 quote marks, 20,000 list markers, 70,000 emphasis pairs on each side, 20,000 link
// openings, 200,000 footnote openings and 50,000 unclosed div-span pairs.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeepSource,
    ::testing::Values(DeepCase{"Quotes", repeated(">", 40000) + " deepest\n", "in.md"},
                      DeepCase{"Lists", repeated("- ", 20000) + "deepest\n", "in.md"},
                      DeepCase{"Emphasis", repeated("**", 70000) + "deepest" + repeated("**", 70000) + "\n", "in.md"},
                      DeepCase{"Links", repeated("[a", 20000) + " deepest\n", "in.md"},
                      DeepCase{"FootnoteOpenings", repeated("[^", 200000) + "] deepest\n", "in.md"},
                      DeepCase{"Elements", repeated("<div><span>", 50000) + "deepest", "in.html"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- web pages: no text silently lost -------------------------------------------

struct PageCase {
    const char* name;
    std::string page;
    std::vector<std::string> kept;  // each in the output
};

class PageKept : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageKept, AllTextArrivesAndTheParserStaysQuiet) {
    TempDir dir;
    dir.write("in.html", GetParam().page);
    const ImporterRun run = run_importer(dir, "in.html");
    ASSERT_EQ(run.status, 0) << run.err;
    // Every stderr line must carry the importer's prefix, so no message from another source gets
    // through.
    for (const std::string& line : lines_of(run.err)) EXPECT_TRUE(line.starts_with("lorivane-import: ")) << line;
    const std::string written = file_bytes(dir.path() + "/in.ASC");
    for (const std::string& part : GetParam().kept) EXPECT_NE(written.find(part), std::string::npos) << part;
}

std::string numbered(const std::string& before, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += before + "Paragraph " + std::to_string(i) + " ";
    return out;
}

// UnclosedFonts checks the first, 256th and last of 300 paragraphs. HugeTextNode puts 2,200,000
// copies of "word " (11,000,000 bytes) in one paragraph before its end. WrongCharset declares a
// charset its bytes do not follow, and both paragraphs must still arrive.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageKept,
    ::testing::Values(
        PageCase{"UnclosedFonts", numbered("<font><p>", 300), {"Paragraph 0", "Paragraph 255", "Paragraph 299"}},
        PageCase{"NestedDivs",
                 "<p>before</p>" + repeated("<div>", 300) + "<p>inside</p>" + repeated("</div>", 300) + "<p>after</p>",
                 {"before", "inside", "after"}},
        PageCase{"WrongCharset",
                 "<html><head><meta charset=\"Shift_JIS\"></head><body><p>Caf\xE9 au lait</p><p>and the rest "
                 "after it.</p></body></html>",
                 {"Caf\x82 au lait", "and the rest after it."}},
        PageCase{"HugeTextNode", "<p>" + repeated("word ", 2'200'000) + "end of it</p>", {"word word", "end of it"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D are no character in UTF-8, nor in the
// Windows-1252 that a page not in its named encoding is read in again: the
// parser stops converting there and the rest of the page would be missing.
struct LostCase {
    const char* name;
    const char* file;
    std::string bytes;
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class TextLost : public ::testing::TestWithParam<LostCase> {};

TEST_P(TextLost, SaysSoAndWritesNothing) {
    TempDir dir;
    // For an e-book the bytes become its only chapter, OEBPS/c.xhtml; otherwise they are the input
    // file itself.
    if (std::string(GetParam().file).ends_with(".epub")) {
        write_epub(dir.path() + "/" + GetParam().file, {"c.xhtml"}, {0}, {{"c.xhtml", GetParam().bytes}});
    } else {
        dir.write(GetParam().file, GetParam().bytes);
    }
    const ImporterRun run = run_importer(dir, GetParam().file);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(one_line(run.err)) << run.err;
    EXPECT_EQ(run.err, "lorivane-import: " + std::string(GetParam().file) +
                           ": part of its text is lost: its bytes fit no encoding\n");
    // The error is one exact line and the directory keeps only the input, so no partial output is
    // left behind.
    EXPECT_EQ(names_in(dir), std::vector<std::string>{GetParam().file});
}

// A lone 0xE9 before a space is not valid UTF-8, and 0x81 is one of the bytes the comment above
// lists, so neither reading of the page covers every byte.
const std::string page_with_undefined_byte = "<p>Caf\xE9 \x81 au lait</p><p>and the rest after it.</p></body></html>";

// The cases are a page declaring no encoding, one declaring UTF-8, and an XHTML chapter declaring
// windows-1252 in its XML declaration.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLost,
    ::testing::Values(LostCase{"PageNamingNoEncoding", "in.html", "<html><body>" + page_with_undefined_byte},
                      LostCase{"PageNamingUtf8", "in.html",
                               "<html><head><meta charset=\"utf-8\"></head><body>" + page_with_undefined_byte},
                      LostCase{"ChapterInWindows1252", "book.epub",
                               "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<html "
                               "xmlns=\"http://www.w3.org/1999/xhtml\"><body>" +
                                   page_with_undefined_byte}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- e-books that unpack to far more than they hold ---------------------------

TEST(HostileBook, AChapterNamedOverAndOverIsReadOnce) {
    TempDir dir;
    // All 5000 spine entries name c0, whose chapter carries a 4,000,000-byte comment, so reading
    // it once per entry would handle about 20 GB. The first and last matches of the text coincide,
    // so it never appears twice.
    const std::vector<size_t> spine(5000, 0);
    write_epub(dir.path() + "/book.epub", {"c.xhtml"}, spine,
               {{"c.xhtml", epub_chapter("Only", "<p>Said once.</p><!--" + std::string(4'000'000, 'x') + "-->")}});
    const ImporterRun run = run_importer(dir, "book.epub");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string written = file_bytes(dir.path() + "/book.ASC");
    EXPECT_EQ(written.find("Said once."), written.rfind("Said once."));
}

// The archive at `path` with the unpacked size its directory states for
// `member` changed to `size`, as a hostile archive would state it: a small
// member that unpacks to gigabytes.
void state_unpacked_size(const std::string& path, const std::string& member, uint32_t size) {
    std::string bytes = file_bytes(path);
    // Each ZIP central directory record starts with the bytes P, K, 1, 2. The name length is at
    // offset 28, the uncompressed size at offset 24 and the name at offset 46, all little-endian.
    for (size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4)) {
        const auto field = [&](size_t offset) { return static_cast<unsigned char>(bytes[at + offset]); };
        const size_t name_size = field(28) | field(29) << 8;
        // Every record with a matching name is changed. Local headers and data stay as written, so
        // only the stated size differs.
        if (bytes.compare(at + 46, name_size, member) != 0) continue;
        for (int i = 0; i < 4; ++i) bytes[at + 24 + i] = static_cast<char>(size >> (8 * i));
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(HostileBook, MoreThanTheUnpackedLimitIsRefusedInOneLine) {
    TempDir dir;
    const std::string path = dir.path() + "/book.epub";
    const std::string chapter = epub_chapter("Big", "<p>Words.</p>");
    write_epub(path, {"a.xhtml", "b.xhtml"}, {0, 1}, {{"a.xhtml", chapter}, {"b.xhtml", chapter}});
    // 300u << 20 is 314,572,800 bytes, or 300 MB, above the 256 MB limit the message names,
    // although the member is only a short chapter.
    state_unpacked_size(path, "OEBPS/b.xhtml", 300u << 20);
    const ImporterRun run = run_importer(dir, "book.epub");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(one_line(run.err)) << run.err;
    EXPECT_NE(run.err.find("too large unpacked (the limit is 256 MB), at OEBPS/b.xhtml"), std::string::npos)
        << run.err;
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"book.epub"});
}

TEST(HostileBook, InternalSubsetIsNeitherShownNorFollowed) {
    TempDir dir;
    // The internal subset declares an external entity pointing at the system password file and an
    // internal text entity. The output must start with the body text, hold no ]> from the subset,
    // and have no root: line from that file.
    const std::string chapter =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE html [\n<!ENTITY secret SYSTEM \"file:///etc/passwd\">\n"
        "<!ENTITY name \"Entity text\">\n]>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>"
        "<p>First words &secret; and &name;.</p></body></html>";
    write_epub(dir.path() + "/book.epub", {"c.xhtml"}, {0}, {{"c.xhtml", chapter}});
    const ImporterRun run = run_importer(dir, "book.epub");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string written = file_bytes(dir.path() + "/book.ASC");
    EXPECT_TRUE(written.starts_with("First words")) << written;
    EXPECT_EQ(written.find("]>"), std::string::npos) << written;
    EXPECT_EQ(written.find("root:"), std::string::npos) << written;
}

// ---- files too large, memory that runs out ------------------------------------------

TEST(HostileFile, TooLargeIsRefusedBeforeReading) {
    TempDir dir;
    // A 4 GiB sparse file made with truncate: 4LL << 30 bytes is the 4096 MB the message reports,
    // against a 64 MB limit.
    ASSERT_EQ(::truncate(dir.write("x.html", "").c_str(), 4LL << 30), 0);
    // Reading the file whole would need four times the memory allowed here.
    const ImporterRun run = run_importer(dir, "x.html", sanitized ? "" : "ulimit -v 1000000");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(one_line(run.err)) << run.err;
    EXPECT_NE(run.err.find("too large (4096 MB; the limit is 64 MB)"), std::string::npos) << run.err;
}

TEST(HostileFile, RunningOutOfMemoryIsOneLine) {
    if (sanitized) GTEST_SKIP() << "the sanitizer's allocator reports and ends instead of throwing";
    TempDir dir;
    std::string text;
    while (text.size() < (120u << 20)) text += "Words in a text that will not fit in memory twice.\n\n";
    dir.write("big.txt", text);
    // The text is at least 125,829,120 bytes, while ulimit -v caps the address space at 300,000
    // KB, so two copies of it cannot fit.
    const ImporterRun run = run_importer(dir, "big.txt", "ulimit -v 300000");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("big.txt: out of memory"), std::string::npos) << run.err;
    // Only the input may remain: the failed run leaves no output file.
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"big.txt"});
}

TEST(HostileFile, FifoIsRefusedWithoutWaiting) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() + "/f.txt").c_str(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer appears, so timeout 20 bounds the run, and
    // the exact message shows the file is refused as not regular.
    const ImporterRun run = run_importer(dir, "f.txt", "", "timeout 20");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lorivane-import: cannot read f.txt: not a regular file\n");
}

// ---- writing that fails ------------------------------------------------------

TEST(HostileWrite, FileSizeLimitLeavesNoTemporaryFile) {
    TempDir dir;
    std::string text;
    while (text.size() < (2u << 20)) text += "A line of words that fills the file.\n\n";
    dir.write("mid.txt", text);
    // ulimit -f 100 caps written files at 100 blocks, far below the roughly 2 MB text, so writing
    // out.ASC fails. Afterwards only mid.txt may remain, with no output or temporary file.
    const ImporterRun run = run_importer(dir, "-o out.ASC mid.txt", "ulimit -f 100");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(one_line(run.err)) << run.err;
    EXPECT_NE(run.err.find("cannot write out.ASC: file too large"), std::string::npos) << run.err;
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"mid.txt"});
}

TEST(HostileWrite, ArticleWithoutItsQuestionFileIsRemoved) {
    TempDir dir;
    dir.write("a.txt", "A short article.\n");
    // With ulimit -f 1 the write of a.CMQ fails. Only a.txt may remain, so anything else the
    // article run wrote must be removed.
    const ImporterRun run = run_importer(dir, "--article a.txt", "ulimit -f 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write a.CMQ: file too large"), std::string::npos) << run.err;
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"a.txt"});
}

TEST(HostileWrite, ForceNeverReplacesTheInput) {
    TempDir dir;
    dir.write("same.ASC", "Caf\xC3\xA9 text\n");
    // ./same.ASC and same.ASC name the same file in different spellings. Even with --force the run
    // refuses, and the input bytes stay unchanged.
    const ImporterRun run = run_importer(dir, "--force -o ./same.ASC same.ASC");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "lorivane-import: ./same.ASC is the input file: choose another output name\n");
    EXPECT_EQ(file_bytes(dir.path() + "/same.ASC"), "Caf\xC3\xA9 text\n");
}

TEST(HostileWrite, LongestNamesFit) {
    TempDir dir;
    dir.write("a.txt", "Words.\n");
    // 251 n's plus .ASC make 255 bytes, the longest name that common Linux file systems allow.
    const std::string name = std::string(251, 'n') + ".ASC";
    const ImporterRun run = run_importer(dir, "-o " + name + " a.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_bytes(dir.path() + "/" + name), "Words.\n");
}

// ---- control bytes in names never reach the terminal -------------------------------

TEST(HostileNames, EscapesInNamesAreShownQuoted) {
    TempDir dir;
    // The percent-encoded chapter link names no member in the archive, so the run fails. Its
    // message must show the decoded name with each control byte written as a backslash-x escape.
    write_epub(dir.path() + "/book.epub", {"%1B%5D0%3Bpwned%07%1B%5B2J"}, {0}, {});
    const ImporterRun book = run_importer(dir, "book.epub");
    EXPECT_EQ(book.status, 1);
    EXPECT_FALSE(holds_control(book.err)) << book.err;
    EXPECT_NE(book.err.find("\\x1b]0;pwned\\x07\\x1b[2J"), std::string::npos) << book.err;

    // The name holds ESC and a two-byte UTF-8 sequence. Stdout must show both bytes of that pair
    // escaped in lowercase hex, with .txt replaced by .ASC.
    const std::string name = "n\x1b[2J\xC2\x9B.txt";
    dir.write(name, "Words.\n");
    // Single quotes keep the shell from acting on the name's bracket and control bytes.
    const ImporterRun text = run_importer(dir, "'" + name + "'");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_FALSE(holds_control(text.out)) << text.out;
    EXPECT_EQ(text.out, "n\\x1b[2J\\xc2\\x9b.ASC\n");
}
}  // namespace
