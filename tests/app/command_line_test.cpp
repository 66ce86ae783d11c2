// The command line, run as a whole process without a terminal: the answers
// must come before the program touches the terminal.

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "support/run_process.h"

namespace {
// One run of the program: the arguments after the binary, the exit status expected, and a text
// that each output stream must contain.
struct ProcessCase {
    std::vector<std::string> args;
    int exit_status;
    const char* out_has;  // "" when standard output must stay empty
    const char* err_has;  // "" when standard error must stay empty
};

// Names a case by its arguments in the test output.
void PrintTo(const ProcessCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << ' ';
}

class CommandLineProcess : public testing::TestWithParam<ProcessCase> {};

TEST_P(CommandLineProcess, AnswersWithoutATerminal) {
    const ProcessCase& c = GetParam();
    std::vector<std::string> argv = {LORIVANE_BINARY};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ProcessResult r = run_process(argv);
    EXPECT_EQ(r.exit_status, c.exit_status) << r.err;
    // An empty expected text demands an empty stream, because find of an empty string succeeds on
    // any output.
    if (*c.out_has)
        EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
    else
        EXPECT_EQ(r.out, "");
    if (*c.err_has)
        EXPECT_NE(r.err.find(c.err_has), std::string::npos) << r.err;
    else
        EXPECT_EQ(r.err, "");
}

// Help wins even after other words and an unknown option; an unknown option exits with status 2
// and writes only to standard error.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineProcess,
    testing::Values(ProcessCase{{"--help"}, 0, "Usage: lorivane [OPTION]... [M] [NT]", ""},
                    ProcessCase{{"-h"}, 0, "LORIVANE_DATA_DIR", ""},
                    ProcessCase{{"nt", "-h", "--bogus"}, 0, "WORDS.RCG", ""},
                    ProcessCase{{"--version"}, 0, "lorivane " LORIVANE_VERSION "\n", ""},
                    ProcessCase{{"-V"}, 0, "lorivane " LORIVANE_VERSION "\n", ""},
                    ProcessCase{{"--bogus"}, 2, "", "lorivane: unknown option '--bogus'\nTry 'lorivane --help'"},
                    ProcessCase{{"M", "-x"}, 2, "", "unknown option '-x'"}));

TEST(CommandLineProcess, HelpListsTheDataPlacesInLookUpOrder) {
    // The data folder from the environment has a space in it, so the check also shows that the
    // path is printed whole on a line of its own.
    ProcessResult r = run_process({LORIVANE_BINARY, "--help"}, {"LORIVANE_DATA_DIR=/no/such folder"});
    size_t here = r.out.find("\n    .\n");
    size_t from_env = r.out.find("\n    /no/such folder\n");
    ASSERT_NE(here, std::string::npos) << r.out;
    ASSERT_NE(from_env, std::string::npos) << r.out;
    // The current folder must come before the folder named by the environment.
    EXPECT_LT(here, from_env);
}

TEST(CommandLineWords, SwitchWordsPassOnAndOptionsEndAtDoubleDash) {
    // Words after -- are passed on as words even when they look like options, and a lone - is a
    // word as well.
    CommandLine line = parse_command_line({"nt", "--window", "M", "--", "-h"});
    EXPECT_EQ(line.action, CommandAction::run);
    EXPECT_TRUE(line.window);
    EXPECT_EQ(line.words, (std::vector<std::string>{"nt", "M", "-h"}));
    EXPECT_EQ(parse_command_line({"-"}).words, std::vector<std::string>{"-"});
}
}  // namespace
