/*
 * Turns the arguments after the program name into a CommandLine record, and builds the texts
 * printed for --help, --version and an unknown option. parse_command_line walks the words once,
 * left to right. Plain words, and every word after "--", are kept in order. Help and version end
 * the walk at once, as does an unknown dash word, which is kept for the error text. usage_text
 * places the current data search places, and the samples folder when there is one, between fixed
 * blocks of text.
 */
#include "app/command_line.h"

#include "platform/files/data_files.h"

#ifndef LORIVANE_VERSION
// A build that defines no LORIVANE_VERSION prints "lorivane unknown" for --version.
#define LORIVANE_VERSION "unknown"
#endif

namespace {
// Ends without a newline, because usage_text puts one before each search place it appends.
const char* const usage_head =
    "Usage: lorivane [OPTION]... [M] [NT]\n"
    "A keyboard-driven speed-reading trainer on one 80 x 25 screen: a timed\n"
    "comprehension test, a phrase recognition drill and an eye scanning drill.\n"
    "\n"
    "Options:\n"
    "  -h, --help      show this help and exit\n"
    "  -V, --version   show the version and exit\n"
    "      --window    run in a desktop window of its own instead of the terminal\n"
    "  -j, --journal   keep results in the training journal, resume the drills where\n"
    "                  they stopped and show progress charts from the main menu\n"
    "      --progress  print the journal's progress charts and exit\n"
    "      --csv       with --progress: print every result as CSV instead\n"
    "\n"
    "Switches (any case, any order):\n"
    "  M               use the monochrome colour set\n"
    "  NT              start without the title screen\n"
    "\n"
    "Environment:\n"
    "  NO_COLOR              set: use the monochrome colour set\n"
    "  LORIVANE_ALSA_DEVICE  the sound device for tones (default \"default\")\n"
    "  LORIVANE_DATA_DIR     a folder to look in for the data files\n"
    "  LORIVANE_DISPLAY      \"window\": as --window\n"
    "  ESCDELAY              milliseconds to wait for the rest of a key after Esc\n"
    "  LORIVANE_JOURNAL      \"1\": as --journal; a path: as --journal, in that file\n"
    "  XDG_STATE_HOME        where the journal is kept (default ~/.local/state)\n"
    "\n"
    "Files:\n"
    "  WORDS.RCG      the recognition drill's word list (needed)\n"
    "  LORIVANE.SCN   the title screen (optional)\n"
    "  looked for in this order:";

// Follows the list of search places; each line here carries its own newline, so the samples
// paragraph can be appended directly after it.
const char* const usage_tail =
    "  The journal, only with --journal or LORIVANE_JOURNAL: every finished test\n"
    "  and drill (when, which file, speed, score, level, flash time, box width)\n"
    "  in $XDG_STATE_HOME/lorivane/journal.sqlite3. Nothing else is ever written;\n"
    "  delete that folder to forget everything.\n"
    "  Articles (NAME.CMP with questions NAME.CMQ) and texts to scan (*.ASC plain,\n"
    "  *.TXT magazine format) are chosen in the program's file requester.\n";

const char* const usage_keys =
    "\n"
    "Keys:\n"
    "  Up, Down, Enter   move and choose in menus and lists\n"
    "  a letter          move to the menu item that starts with it\n"
    "  F1                help on the screen you are in\n"
    "  Esc               back, or the question whether to quit\n"
    "  Ctrl-C            end the program at once\n"
    "\n"
    "See lorivane(1) for the exercises, every key and the file formats.\n";

// A lone "-" has size 1, so it counts as a plain word and lands in words; "--" passes this test
// and is caught by its own branch below.
bool is_option(const std::string& word) { return word.size() > 1 && word[0] == '-'; }
}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    bool options_ended = false;
    // The walk stops at the first deciding word, so "-j -h" gives help, but "-x -h" gives
    // bad_option with "-x".
    for (const std::string& word : args) {
        if (options_ended || !is_option(word)) {
            line.words.push_back(word);
        } else if (word == "--") {
            options_ended = true;
        } else if (word == "-h" || word == "--help") {
            line.action = CommandAction::help;
            return line;
        } else if (word == "-V" || word == "--version") {
            line.action = CommandAction::version;
            return line;
        } else if (word == "--window") {
            line.window = true;
        } else if (word == "-j" || word == "--journal") {
            line.journal = true;
        } else if (word == "--progress") {
            // Unlike help and version, this does not stop the walk, so a later "-h" or an unknown
            // option still replaces the action.
            line.action = CommandAction::progress;
        } else if (word == "--csv") {
            line.csv = true;
        } else {
            line.action = CommandAction::bad_option;
            line.bad_option = word;
            return line;
        }
    }
    // --csv alone asks for the journal's results too.
    if (line.csv) line.action = CommandAction::progress;
    return line;
}

std::string usage_text() {
    std::string text = usage_head;
    // Each place goes on its own indented line, in the order data_search_places returns them.
    for (const std::string& place : data_search_places()) text += "\n    " + place;
    text += "\n";
    text += usage_tail;
    std::string samples = samples_directory();
    // An empty samples_directory result leaves out the whole samples paragraph.
    if (!samples.empty())
        text += "  The shipped sample articles and texts are in\n    " + samples +
                "\n  which every folder's list in the requester offers as \"(Samples)\".\n";
    return text + usage_keys;
}

std::string version_text() { return std::string("lorivane ") + LORIVANE_VERSION + "\n"; }

std::string bad_option_text(const std::string& option) {
    // The caller writes this to standard error and exits with status 2.
    return "lorivane: unknown option '" + option + "'\nTry 'lorivane --help' for more information.\n";
}
