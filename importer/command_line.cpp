/*
 * Turns the importer's arguments into a Command and acts on it. parse_command_line walks argv
 * once, left to right, and fills an ImportRequest. It stops at the first help, version or usage
 * error. import_main prints help, the version or the error, or hands the request to run_import.
 * The output kind, width and article name are checked here, so run_import only ever receives
 * requests that passed these rules.
 */
#include "importer/command_line.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#ifndef LORIVANE_VERSION
// A build that defines no version still prints a version line, with this word in place of the
// number.
#define LORIVANE_VERSION "unknown"
#endif

// Printed as it stands by --help. The width range and the .CMP ending it quotes are the rules
// parse_command_line enforces, so a change to one needs the other.
const char* const help_text =
    "Usage: lorivane-import [--plain|--magazine|--article] [--width N] [-o OUT] [--force] FILE\n"
    "\n"
    "Turns a text, a Markdown file, a web page or an e-book into a file the\n"
    "Lorivane trainer reads, in code page 437.\n"
    "\n"
    "Formats read (told apart by the file name's ending, else by the content):\n"
    "  .txt and other texts  UTF-8 or Latin-1; blank lines separate paragraphs\n"
    "  .md .markdown         Markdown\n"
    "  .html .htm .xhtml     a web page: its text without scripts, styles,\n"
    "                        navigation and forms\n"
    "  .epub                 an e-book: its chapters in reading order\n"
    "  NAME.gz               any of these compressed with gzip\n"
    "Largest sources: texts 256 MB, Markdown, web pages and e-books 64 MB\n"
    "(an e-book's chapters 256 MB unpacked).\n"
    "\n"
    "Files written (NAME is FILE's name without its ending):\n"
    "  --plain      NAME.ASC, a plain text for the eye scanning drill (the default)\n"
    "  --magazine   NAME.TXT, a magazine text: headings centred, quotes indented,\n"
    "               a byline or date aligned right\n"
    "  --article    NAME.CMP, an article for the comprehension test, and beside it\n"
    "               NAME.CMQ, ten question blocks to fill in (an existing one is kept)\n"
    "\n"
    "Options:\n"
    "  --markdown   read FILE as Markdown whatever its name\n"
    "  --width N    wrap paragraphs to N columns, 20 to 250 (default 78)\n"
    "  -o OUT       write OUT instead of NAME.ASC, NAME.TXT or NAME.CMP in the\n"
    "               current directory (an article's OUT ends in .CMP)\n"
    "  --force      replace an existing file\n"
    "  --help       show this help\n"
    "  --version    show the version\n"
    "\n"
    "Examples:\n"
    "  lorivane-import notes.txt                      writes notes.ASC\n"
    "  lorivane-import --magazine story.md            writes story.TXT\n"
    "  lorivane-import --article --width 72 page.html writes page.CMP and page.CMQ\n"
    "  lorivane-import -o BOOK.ASC book.epub          writes BOOK.ASC\n";

namespace {
struct OutputOption {
    std::string_view option;
    OutputKind kind;
};

// Each output option mapped to its kind. is_output_option matches only these exact spellings, so
// '--plain=x' or an abbreviation falls through to the unknown-option error.
constexpr OutputOption output_options[] = {
    {"--plain", OutputKind::plain},
    {"--magazine", OutputKind::magazine},
    {"--article", OutputKind::article},
};

// Accepts only a whole unsigned decimal number within the width bounds, and stores it only on
// success, so a refused value leaves the earlier width alone. from_chars refuses a sign, leading
// spaces and overflow, and the end check refuses trailing text. So '72' passes, while '72px',
// '+72' and '' fail.
bool parse_width(std::string_view text, size_t& width) {
    size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (value < narrowest_width || value > widest_width) return false;
    width = value;
    return true;
}

// Only the action and the message are set; import_main reads nothing else from a usage error.
Command usage_error(std::string message) {
    Command command;
    command.action = CommandAction::usage_error;
    command.error = std::move(message);
    return command;
}

// Accepts only .CMP or .cmp, and the name must hold more than the ending: '.CMP' alone is refused,
// 'A.CMP' passes.
bool names_article(std::string_view path) {
    return path.size() > 4 && (path.ends_with(".CMP") || path.ends_with(".cmp"));
}

bool is_output_option(std::string_view argument, OutputKind& kind) {
    for (const OutputOption& entry : output_options) {
        if (argument != entry.option) continue;
        kind = entry.kind;
        return true;
    }
    return false;
}
}  // namespace

std::string version_text() { return std::string("lorivane-import ") + LORIVANE_VERSION + "\n"; }

Command parse_command_line(int argc, const char* const* argv) {
    Command command;
    bool kind_given = false;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Worked out before any ++i, so an option that takes a value knows whether one follows.
        // That value is taken whatever it looks like, so '-o --force' names a file called
        // '--force'.
        const bool has_value = i + 1 < argc;
        OutputKind kind;
        // After '--', and for '-' or anything not starting with '-', the argument is FILE. A
        // second FILE is an error, never a replacement.
        if (options_end || argument == "-" || !argument.starts_with('-')) {
            if (!command.request.input.empty()) return usage_error("more than one FILE given");
            command.request.input = argument;
        } else if (argument == "--") {
            options_end = true;
        } else if (argument == "--help" || argument == "-h") {
            // Help and version end the parse at once, so arguments after them are never checked,
            // while earlier ones already were.
            command.action = CommandAction::show_help;
            return command;
        } else if (argument == "--version") {
            command.action = CommandAction::show_version;
            return command;
        } else if (is_output_option(argument, kind)) {
            // Repeating the same kind is allowed; only two different kinds conflict.
            if (kind_given && kind != command.request.output)
                return usage_error("choose one of --plain, --magazine and --article");
            command.request.output = kind;
            kind_given = true;
        } else if (argument == "--markdown") {
            command.request.markdown = true;
        } else if (argument == "--force" || argument == "-f") {
            command.request.force = true;
        } else if (argument == "--width" || argument.starts_with("--width=")) {
            // For '--width' the value is the next argument; otherwise it is what follows the 8
            // characters of '--width=', so '--width=72' yields '72'. A missing next argument gives
            // '', which parse_width refuses.
            const std::string_view value =
                argument == "--width" ? (has_value ? std::string_view(argv[++i]) : "") : argument.substr(8);
            if (!parse_width(value, command.request.width)) return usage_error("--width needs a number from 20 to 250");
        } else if (argument == "-o" || argument == "--output") {
            if (!has_value) return usage_error(std::string(argument) + " needs a file name");
            // A later -o replaces an earlier one, just as a later --width does.
            command.request.output_path = argv[++i];
        } else {
            return usage_error("unknown option " + std::string(argument));
        }
    }
    // Checked only after the loop, since FILE may follow any option.
    if (command.request.input.empty()) return usage_error("no FILE given");
    // Only a name given with -o is checked against the .CMP rule.
    if (command.request.output == OutputKind::article && !command.request.output_path.empty() &&
        !names_article(command.request.output_path))
        return usage_error("an article's name must end in .CMP, the ending the comprehension test lists");
    return command;
}

int import_main(int argc, const char* const* argv) {
    const Command command = parse_command_line(argc, argv);
    switch (command.action) {
    case CommandAction::show_help: std::fputs(help_text, stdout); return 0;
    case CommandAction::show_version: std::fputs(version_text().c_str(), stdout); return 0;
    case CommandAction::usage_error:
        // Errors go to stderr, keeping stdout for the help and version texts.
        std::fprintf(stderr, "lorivane-import: %s (see lorivane-import --help)\n", command.error.c_str());
        return 2;
    case CommandAction::import: break;
    }
    return run_import(command.request);
}
