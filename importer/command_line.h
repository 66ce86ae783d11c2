#pragma once
// The importer's command line.

#include <string>

#include "importer/import.h"

enum class CommandAction { import, show_help, show_version, usage_error };

struct Command {
    CommandAction action = CommandAction::import;
    ImportRequest request;
    std::string error;  // for usage_error: what was wrong
};

Command parse_command_line(int argc, const char* const* argv);

// The texts of --help and --version, as printed.
extern const char* const help_text;
std::string version_text();

// Runs the whole program: parse, then help, version or the import. Returns
// the exit status: 0, 1 when the import failed, 2 for a bad command line.
int import_main(int argc, const char* const* argv);
