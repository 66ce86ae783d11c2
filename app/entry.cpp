/*
 * Drives both programs from the parsed command line. program_main answers help, version, a bad
 * option and progress without opening any backend. Only the run action reaches run, which opens
 * the backend through the caller's function and installs it, runs the trainer with the journal
 * open, and then undoes these steps in reverse before printing any error and choosing the exit
 * status.
 */
#include "app/entry.h"

#include <cstdio>
#include <vector>

#include "app/journal_start.h"
#include "app/program.h"
#include "platform/journal/journal.h"

namespace {
int run(const CommandLine& line, char** argv, OpenedBackend (*open)(const CommandLine&, char**),
        int (*ending_signal)()) {
    OpenedBackend opened = open(line, argv);
    if (!opened.backend) {
        std::fprintf(stderr, "%s\n", opened.error.c_str());
        return opened.failure_status;
    }
    // The teardown below mirrors these steps in reverse: the journal closes before the platform is
    // uninstalled, and that comes before the backend is freed.
    install_platform(opened.backend.get());
    open_journal_if_asked(line.journal);
    ProgramResult result = run_program(line.words);
    journal_close(journal);
    install_platform(nullptr);
    opened.backend.reset();  // the terminal is restored before anything is printed
    if (!result.error.empty()) std::fprintf(stderr, "%s\n", result.error.c_str());
    // Ended by Ctrl-C or a signal: the shell's convention, 128 + the signal.
    if (int sig = ending_signal()) return 128 + sig;
    return result.exit_status;
}
}  // namespace

int program_main(int argc, char** argv, OpenedBackend (*open)(const CommandLine& line, char** argv),
                 int (*ending_signal)()) {
    CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case CommandAction::help: std::fputs(usage_text().c_str(), stdout); return 0;
    case CommandAction::version: std::fputs(version_text().c_str(), stdout); return 0;
    // A bad option ends with status 2; help and version end with 0.
    case CommandAction::bad_option: std::fputs(bad_option_text(line.bad_option).c_str(), stderr); return 2;
    case CommandAction::progress: return print_progress(line.csv);
    case CommandAction::run: break;
    }
    return run(line, argv, open, ending_signal);
}
