#pragma once
// The command line: options in the form terminal programs use, and the
// trainer's own switch words (M, NT) passed on to the program.

#include <string>
#include <vector>

enum class CommandAction { run, help, version, bad_option, progress };

struct CommandLine {
    CommandAction action = CommandAction::run;
    bool window = false;             // --window: the desktop window instead of the terminal
    bool journal = false;            // --journal, -j: keep results in the journal
    bool csv = false;                // --csv with --progress: every result as CSV
    std::vector<std::string> words;  // every word that is not an option, in order
    std::string bad_option;          // the offending word, for bad_option
};

// Reads the arguments after the program name. The first -h or -V decides;
// an unknown word starting with "-" is an error; "--" ends the options.
CommandLine parse_command_line(const std::vector<std::string>& args);

// The text of --help, with the places the data files are looked for now.
std::string usage_text();
std::string version_text();
// The two lines for standard error after a bad option.
std::string bad_option_text(const std::string& option);
