// The importer run as a user runs it: a separate process in a folder of its
// own, judged by its exit status, its messages and the files it leaves.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {
// status holds the exit code only when the process exited normally, and -1 when it ended any other
// way, so a run killed by a signal never matches an expected status.
struct ProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the importer in `dir` with `arguments`, already quoted for the shell.
ProcessRun run_importer(const TempDir& dir, const std::string& arguments) {
    // The two streams go to files in a second temporary folder, not in dir, so files_in(dir)
    // afterwards sees only what the importer itself left there.
    TempDir captured;
    // The shell first changes into dir, so relative arguments and default output names resolve
    // there; arguments are pasted in as they are, so any word the shell would split or expand must
    // arrive already quoted.
    const std::string command = "cd '" + dir.path() + "' && '" LORIVANE_IMPORT_BINARY "' " + arguments + " >'" +
                                captured.path() + "/out' 2>'" + captured.path() + "/err'";
    // On this platform std::system returns a wait status like waitpid, which is why WIFEXITED and
    // WEXITSTATUS are used to read it.
    const int result = std::system(command.c_str());
    ProcessRun run;
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    run.out = file_bytes(captured.path() + "/out");
    run.err = file_bytes(captured.path() + "/err");
    return run;
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> files_in(const TempDir& dir) {
    // Only the top level is listed, keyed by file name, so comparing with an expected map does not
    // depend on the order the directory yields its entries.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files[entry.path().filename().string()] = file_bytes(entry.path().string());
    return files;
}

using Files = std::map<std::string, std::string>;

// In the cases below, status 1 marks a failure met while reading or writing files and 2 a command
// line that is refused before any file is touched.
struct FailureCase {
    const char* name;
    Files before;           // the folder's files before the run
    std::string arguments;  // after the program's name
    int status;
    std::string message;  // part of the one line on stderr
};

class FailingImport : public ::testing::TestWithParam<FailureCase> {};

// A failed run says what is wrong in one line and leaves the folder exactly
// as it was: no output, no partial or temporary file, nothing replaced.
TEST_P(FailingImport, SaysWhyInOneLineAndWritesNothing) {
    // Every case also gets a folder named folder.html: FolderAsInput reads it, and every other
    // case must leave it in place.
    TempDir dir;
    for (const auto& [name, bytes] : GetParam().before) dir.write(name, bytes);
    std::filesystem::create_directory(dir.path() + "/folder.html");
    const ProcessRun run = run_importer(dir, GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status);
    // The message is matched as a part, the prefix fixes the program name, and counting line feeds
    // requires exactly one line, so a message followed by a usage text fails.
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.starts_with("lorivane-import: ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // stdout is kept for naming the files written, so a failed run prints nothing there.
    EXPECT_EQ(run.out, "");
    Files expected = GetParam().before;
    // files_in lists the folder with empty bytes, so the expected map needs that entry beside the
    // case's own files.
    expected["folder.html"] = "";
    EXPECT_EQ(files_in(dir), expected);
}

// One short paragraph that the plain import writes back unchanged, as the --force test relies on
// when it expects a.CMP to equal it.
const std::string some_text = "Some words.\n";

// The status 2 cases are refused while the options are read, so they name a.txt, a or b without
// those files existing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingImport,
    ::testing::Values(
        FailureCase{"MissingInput", {}, "gone.html", 1, "cannot read gone.html: no such file"},
        FailureCase{"FolderAsInput", {}, "folder.html", 1, "cannot read folder.html: is a directory"},
        FailureCase{"BinaryText", {{"data.txt", std::string("ab\0cd", 5)}}, "data.txt", 1, "data.txt: not a text file"},
        FailureCase{"EpubThatIsNoZip", {{"book.epub", some_text}}, "book.epub", 1, "book.epub: not an EPUB file"},
        FailureCase{
            "PageWithoutText", {{"p.html", "<script>go()</script><nav>Home</nav>"}}, "p.html", 1, "no text found"},
        FailureCase{"ExistingOutputKept",
                    {{"a.txt", some_text}, {"a.ASC", "mine"}},
                    "a.txt",
                    1,
                    "a.ASC already exists (use --force"},
        FailureCase{"ExistingArticleKept",
                    {{"a.txt", some_text}, {"a.CMP", "mine"}},
                    "--article a.txt",
                    1,
                    "a.CMP already exists"},
        FailureCase{
            "FolderNotThere", {{"a.txt", some_text}}, "-o no/such/a.ASC a.txt", 1, "cannot write no/such/a.ASC: no such folder no/such/"},
        FailureCase{"ArticleNotNamedCmp",
                    {{"a.txt", some_text}},
                    "--article -o X.ASC a.txt",
                    2,
                    "an article's name must end in .CMP"},
        FailureCase{"NoFile", {}, "--plain", 2, "no FILE given"},
        FailureCase{"TwoFiles", {}, "a b", 2, "more than one FILE"},
        FailureCase{"WidthTooSmall", {}, "--width 5 a.txt", 2, "--width needs a number from 20 to 250"},
        FailureCase{"WidthNotANumber", {}, "--width=7x a.txt", 2, "--width needs a number"},
        FailureCase{"TwoKinds", {}, "--plain --magazine a.txt", 2, "choose one of"},
        FailureCase{"UnknownOption", {}, "--colour a.txt", 2, "unknown option --colour"}),
    [](const auto& info) { return std::string(info.param.name); });

// --force replaces a.CMP with the new text, but the existing a.CMQ keeps the author's bytes and
// the program says so on stderr; stdout names only a.CMP because only that file was written.
TEST(SucceedingImport, ForceReplacesTheOutputButNeverTheQuestions) {
    TempDir dir;
    dir.write("a.txt", some_text);
    dir.write("a.CMP", "old article");
    dir.write("a.CMQ", "my questions");
    const ProcessRun run = run_importer(dir, "--article --force a.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "a.CMP\n");
    EXPECT_EQ(run.err, "lorivane-import: kept the existing a.CMQ\n");
    const Files expected = {{"a.txt", some_text}, {"a.CMP", some_text}, {"a.CMQ", "my questions"}};
    EXPECT_EQ(files_in(dir), expected);
}

// The -o path is used exactly as given, ending included, relative to dir; at width 40 the
// paragraph breaks after "forty", because "Words enough to be wrapped at forty" is 35 columns and
// adding " columns." would make it 44.
TEST(SucceedingImport, WritesWhereToldAndNamesWhatItWrote) {
    TempDir dir;
    dir.write("in.md", "# Title\n\nWords enough to be wrapped at forty columns.\n");
    std::filesystem::create_directory(dir.path() + "/out");
    const ProcessRun run = run_importer(dir, "--magazine --width 40 -o out/x.txt in.md");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "out/x.txt\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(file_bytes(dir.path() + "/out/x.txt"), "^CTitle\n\nWords enough to be wrapped at forty\ncolumns.\n");
    // umask can only be read by setting it, so it is set to 0 and put back at once; the file must
    // then have the mode a plain create with 0666 gets, for example 0644 under a mask of 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const auto permissions = std::filesystem::status(dir.path() + "/out/x.txt").permissions();
    EXPECT_EQ(static_cast<mode_t>(permissions), 0666 & ~mask) << "as readable as any new file";
}

// --markdown wins over the .txt ending: the heading mark is dropped while the list items keep
// their dashes.
TEST(SucceedingImport, MarkdownWhenAskedWhateverTheName) {
    TempDir dir;
    dir.write("notes.txt", "# Title\n\n- one\n- two\n");
    const ProcessRun run = run_importer(dir, "--markdown notes.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(file_bytes(dir.path() + "/notes.ASC"), "Title\n\n- one\n- two\n");
}

TEST(SucceedingImport, LargeInputReportsProgress) {
    TempDir dir;
    // The 41-byte paragraph is repeated until the text first reaches 5 MiB (5,242,880 bytes),
    // which the progress line must report as 5 MB.
    std::string big;
    while (big.size() < 5 * 1024 * 1024) big += "A paragraph of some words that goes on.\n\n";
    dir.write("big.txt", big);
    const ProcessRun run = run_importer(dir, "big.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("lorivane-import: reading big.txt (5 MB)"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("lorivane-import: writing big.ASC"), std::string::npos) << run.err;
}

// ---- a signal while writing -----------------------------------------------

struct InterruptCase {
    const char* name;
    int signal_number;
    // Each entry is one argv word for execve, with no shell in between.
    std::vector<std::string> arguments;
    int stops_passed;  // renames let through before the signal: 1 lets the article be placed
};

// Lets the test framework print a case by its name instead of dumping the struct's bytes.
void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

// Starts the importer in `dir` with the test hook that stops it before each
// rename, its stderr going to `err_path`.
pid_t start_stopping_importer(const TempDir& dir, const std::vector<std::string>& arguments,
                              const std::string& err_path) {
    // argv[0] is the binary's own path, which execve also uses as the file to run.
    std::vector<std::string> words = {LORIVANE_IMPORT_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // data() gives writable pointers into the strings of words, which stay alive in the child
    // until execve replaces it.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // The whole environment of the test run is passed on, with the hook variable added at the end
    // and the list closed by a null pointer as execve requires.
    for (char** variable = environ; *variable; ++variable) envp.push_back(*variable);
    std::string hook = "LORIVANE_IMPORT_STOP_BEFORE_RENAME=1";
    envp.push_back(hook.data());
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    // In the child any failure ends with _exit(127), which runs no exit handlers and flushes no
    // inherited stdio buffers; the parent then sees no stop and fails the test.
    if (child == 0) {
        // stderr is truncated into err_path and stdout thrown away, so a stderr message can be
        // compared whole.
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int out = ::open("/dev/null", O_WRONLY);
        if (err < 0 || out < 0 || ::dup2(err, STDERR_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
            ::chdir(dir.path().c_str()) != 0)
            ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // The parent gets the child's pid, or -1 if fork failed, which the caller's ASSERT_GT catches.
    return child;
}

// Waits until the importer stops itself with a temporary file written.
bool stopped_before_rename(pid_t child, const TempDir& dir) {
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops, not only when it ends; an exit or a
    // death by signal counts as no stop.
    if (::waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) return false;
    // A name starting with ".lv" is taken as the importer's temporary file; a stop with none
    // present counts as a failure.
    for (const auto& [name, bytes] : files_in(dir))
        if (name.starts_with(".lv")) return true;
    return false;
}

class InterruptedImport : public ::testing::TestWithParam<InterruptCase> {};

// The signal comes while the temporary file exists (the importer holds still
// before renaming it): the program ends by that signal, says so in one line
// and leaves only the source, with no temporary file and no article without
// its question file.
TEST_P(InterruptedImport, EndsByTheSignalAndLeavesOnlyTheSource) {
    TempDir dir;
    // stderr is written into a separate folder so that dir ends with nothing but the importer's
    // files.
    TempDir captured;
    dir.write("a.txt", some_text);
    const std::string err_path = captured.path() + "/err";
    const pid_t child = start_stopping_importer(dir, GetParam().arguments, err_path);
    ASSERT_GT(child, 0);
    // The loop waits for stops_passed + 1 stops: with 0 it only waits for the first, and with 1 it
    // resumes once with SIGCONT and waits for the second rename.
    for (int stop = 0; stop <= GetParam().stops_passed; ++stop) {
        if (stop > 0) ::kill(child, SIGCONT);
        if (!stopped_before_rename(child, dir)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            FAIL() << "no stop with a temporary file, at stop " << stop << ": " << file_bytes(err_path);
        }
    }
    ::kill(child, GetParam().signal_number);
    ::kill(child, SIGCONT);
    // The signal was sent while the child was stopped, and SIGCONT lets it be delivered; the
    // importer must then die by that same signal, not exit with a status.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal_number);
    EXPECT_EQ(file_bytes(err_path), "lorivane-import: interrupted; nothing written\n");
    // Even when a rename was let through, the folder must end with only a.txt, so a placed article
    // cannot be left without its questions.
    EXPECT_EQ(files_in(dir), (Files{{"a.txt", some_text}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterruptedImport,
    ::testing::Values(InterruptCase{"InterruptWritingText", SIGINT, {"a.txt"}, 0},
                      InterruptCase{"TerminateWritingText", SIGTERM, {"a.txt"}, 0},
                      InterruptCase{"HangUpWritingMagazine", SIGHUP, {"--magazine", "a.txt"}, 0},
                      InterruptCase{"InterruptWritingArticle", SIGINT, {"--article", "a.txt"}, 0},
                      InterruptCase{"InterruptWritingQuestions", SIGINT, {"--article", "a.txt"}, 1},
                      InterruptCase{"TerminateWritingQuestions", SIGTERM, {"--article", "a.txt"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// --help writes to stdout with status 0 and must name every input ending, every kind option and
// one example output for each kind.
TEST(ImporterHelp, ListsTheFormatsAndAnExamplePerKind) {
    TempDir dir;
    const ProcessRun run = run_importer(dir, "--help");
    EXPECT_EQ(run.status, 0);
    for (const char* part : {".txt", ".md", ".html", ".epub", "--plain", "--magazine", "--article", "writes notes.ASC",
                             "writes story.TXT", "writes page.CMP and page.CMQ"})
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
}

// stdout must be exactly one line: the program name and the build's version macro.
TEST(ImporterVersion, IsTheProjectVersion) {
    TempDir dir;
    const ProcessRun run = run_importer(dir, "--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "lorivane-import " LORIVANE_VERSION "\n");
}
}  // namespace
