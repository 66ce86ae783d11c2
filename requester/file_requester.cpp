/*
 * Runs a modal file picker in a text window with two lists, directories and files, plus editable
 * PATH and MASK fields. run_file_requester saves the screen under the window and then loops: it
 * rereads the directory when a flag asks, moves the focus, redraws a scrolled list and the bar,
 * lets the focused area take a key and dispatches that key. The steps share one FileRequester and
 * the global key_scan, which an area handler may rewrite or zero before dispatch_key sees it. On
 * Enter with a chosen name it copies the path, mask and name back to the caller, then restores the
 * screen.
 */
#include "requester/file_requester.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/line_input.h"
#include "dialogs/message_box.h"
#include "platform/files/data_files.h"
#include "requester/directory_listing.h"
#include "requester/requester_path.h"
#include "screen/boxes.h"
#include "screen/colour_roles.h"
#include "screen/cursor.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {

// ---- fixed texts ------------------------------------------------------------

const char* const reading_table[] = {"~f4Reading directory ~74-- Please wait.", nullptr};

const char* const requester_help_table[] = {
    "~71 This file requester contains four different areas. They are:",
    " ",
    "     ~76PATH ~71- Allows you to enter a specific path to search.",
    "     ~76MASK ~71- Allows you to change the search mask to use.",
    "~76DIRECTORY ~71- Displays a list of directories in the current directory.",
    " ~76FILENAME ~71- Displays a list of filenames in the current directory.",
    " ",
    "           ~7fTAB ~71- Moves counter-clockwise through areas.",
    "     ~7fShift TAB ~71- Moves clockwise through areas.",
    "            ~7f\x18\x19 ~71- Moves the highlight up and down.",
    "         ~7fEnter ~71- ~76PATH ~71& ~76MASK ~71-> Accepts the text entered.",
    "                   ~76DIRECTORY ~71-> Enters highlighted directory.",
    "                    ~76FILENAME ~71-> Selects highlighted file and exits.",
    "           ~7fESC ~71- Exits without making a selection.",
    "        ~7fLetter ~71- Moves to the next entry that starts with it.",
    "     ~7fPgUp PgDn ~71- Moves the highlight a page up or down.",
    "      ~7fHome End ~71- Moves the highlight to the first or last entry.",
    "             ~7f/ ~71- Instantly reads the root directory /.",
    "                 (These work only in ~76DIRECTORY ~71and ~76FILENAME ~71areas.)",
    " ",
    "                         Press ~7fSPACE ~71to continue.",
    nullptr,
};

const char path_label[] = "Path:";
const char mask_label[] = "Mask:";
const char filename_label[] = "Filename:";
const char directories_title[] = "Directories";
const char filenames_title[] = "Filenames";
const char cannot_read_folder[] = "Cannot read this folder: ";
const char path_too_long[] = "Path too long";

// Keys that end the PATH and MASK fields besides Enter and Esc.
const char field_end_keys[] = {static_cast<char>(scan_tab), static_cast<char>(scan_shift_tab),
                               static_cast<char>(scan_up),  static_cast<char>(scan_down),
                               static_cast<char>(scan_f1),  '\0'};

// ---- layout -----------------------------------------------------------------

constexpr int default_column = 21;
constexpr int default_row = 4;
constexpr int window_width = 40;
constexpr int window_height = 19;
constexpr int list_box_width = 19;
constexpr int list_box_height = 12;
constexpr int name_display_cells = 26;
constexpr int path_window = 30;
constexpr int mask_window = 15;
constexpr int mask_limit = 15;

// The working path and the PATH field: 151 characters, with the mask's room
// beyond them to spare.
constexpr int working_path_capacity = requester_path_capacity + requester_mask_capacity;

// ---- state ------------------------------------------------------------------

enum Area : int { area_directory = 0, area_filename = 1, area_path = 2, area_mask = 3 };
constexpr int area_count = 4;

// Scroll state of one list, with entries numbered from 1 within their kind. top is the entry on
// the list's first row, selected carries the bar, and previous_selected is the row whose bar is
// painted away before the bar is drawn again.
struct ListView {
    int count = 0;
    int top = 1;
    int selected = 1;
    int previous_selected = 1;
};

// All state of one open requester, shared by every step of the loop; the bool flags at its end
// tell the loop which readings and redraws are due.
struct FileRequester {
    int x = 0, y = 0;
    uint8_t attribute = 0, highlight = 0;
    bool mask_editable = false;
    char path[working_path_capacity] = {};
    char mask[requester_mask_capacity] = {};
    char path_field[working_path_capacity] = {};  // the path as shown and typed
    char before_edit[working_path_capacity] = {};
    DirList entries;
    // Indexed by area_directory and area_filename.
    ListView views[2];
    int area = area_directory;
    int previous_area = area_directory;
    // The direction the focus last travelled, kept as a key; an empty list replays it to pass the
    // focus on.
    uint8_t travel_key = scan_right;
    // Points into entries, so every reading clears it before replacing them; it stays null until
    // move_highlight finds an entry.
    DirEntry* highlighted = nullptr;
    int read_error = 0;  // errno of the last reading, 0 when it could read the folder
    bool typed_path_entered = false;  // Enter in PATH asked for the folder being read
    bool file_list_covered = false;   // a message stands in the file list's place
    char chosen[requester_name_capacity] = {};
    // Text column of the focused list, set when the focus enters a list.
    int list_column = 0;
    bool reread = true, area_changed = true, scroll_pending = false, highlight_pending = true, running = true;
    // The screen under the window and its shadow, written back on close.
    SavedRect beneath;
};

bool is_list(int area) { return area == area_directory || area == area_filename; }

// First text column inside each list box: the boxes start at x+1 and x+20, and the text begins one
// cell past the frame.
int list_column_of(const FileRequester& r, int area) { return area == area_directory ? r.x + 2 : r.x + 21; }

// The first list row is y+7, just below the box frame at y+6; with top 3, entry 5 lands on y+9,
// the third row.
int entry_row(const FileRequester& r, const ListView& view, int number) { return r.y + 7 + number - view.top; }

// ---- opening ----------------------------------------------------------------

void take_over(FileRequester& r, const char* path, const char* mask) {
    // A path or mask too long for its limit is ignored and its buffer stays empty; an empty path
    // starts the requester in the current directory.
    if (strnlen(path, requester_path_capacity) < requester_path_limit) std::strcpy(r.path, path);
    if (strnlen(mask, requester_mask_capacity) < mask_limit) std::strcpy(r.mask, mask);
    if (r.path[0] == '\0') start_in_current_directory(r.path);
}

void draw_window(const FileRequester& r, const char* title) {
    int x = r.x, y = r.y;
    draw_box(x, y, window_width, window_height, r.attribute, double_frame);
    put_text_centred(y, x, x + window_width - 1, r.attribute, title);
    put_text(y + 2, x + 2, r.attribute, path_label);
    put_text(y + 3, x + 2, r.attribute, mask_label);
    put_text(y + 4, x + 2, r.attribute, filename_label);
    draw_box(x + 1, y + 6, list_box_width, list_box_height, r.attribute, single_frame);
    put_text_centred(y + 6, x + 1, x + 20, r.attribute, directories_title);
    draw_box(x + 20, y + 6, list_box_width, list_box_height, r.attribute, single_frame);
    put_text_centred(y + 6, x + 20, x + 39, r.attribute, filenames_title);
    draw_shadow(x, y, window_width, window_height);
}

void open_requester(FileRequester& r, int column, int row, uint8_t attribute, uint8_t highlight, const char* path,
                    const char* mask, const char* title, bool mask_editable) {
    // A monochrome display ignores the caller's colours and takes the monochrome attributes of the
    // requester roles.
    r.attribute = colour_display ? attribute : role_colours(Role::requester).mono;
    r.highlight = colour_display ? highlight : role_colours(Role::requester_bar).mono;
    r.mask_editable = mask_editable;
    hide_cursor();
    take_over(r, path, mask);
    // Column or row 0 asks for the default place.
    r.x = column ? column : default_column;
    r.y = row ? row : default_row;
    // Two columns and one row beyond the window, so the shadow drawn by draw_shadow is saved too.
    save_rect(r.x, r.y, window_width + 2, window_height + 1, r.beneath);
    draw_window(r, title);
}

// ---- reading the directory --------------------------------------------------

void end_with_separator(char* path) {
    // The path is never empty by the time length-1 is read; a final '/' is added only when it is
    // missing.
    if (path[0] == '\0') start_in_current_directory(path);
    size_t length = std::strlen(path);
    if (path[length - 1] != '/') std::strcpy(path + length, "/");
}

// The message is longer than a list is wide: its words wrap in the file
// list's place, which a folder that cannot be read leaves empty, while
// "(Parent Dir)" stays in the other list as the way out.
void show_read_error(const FileRequester& r) {
    std::string message = std::string(cannot_read_folder) + std::strerror(r.read_error);
    size_t start = 0;
    // Each row takes up to entry_width characters, broken at the last space in that span when one
    // lies past the start; a longer word is cut hard. The next row starts after the spaces; when
    // only spaces remain, find_first_not_of gives npos and the loop ends, as it does when the rows
    // run out.
    for (int row = r.y + 7; row < r.y + 7 + entry_rows && start < message.size(); ++row) {
        size_t end = start + entry_width;
        if (end >= message.size()) {
            end = message.size();
        } else {
            size_t space = message.rfind(' ', end);
            if (space != std::string::npos && space > start) end = space;
        }
        put_text_n(list_column_of(r, area_filename), row, r.attribute, message.c_str() + start,
                   static_cast<int>(end - start));
        start = message.find_first_not_of(' ', end);
    }
}

// A folder whose path would pass the limit is not entered: the file list's
// place says so until the focus goes there.
void show_path_too_long(FileRequester& r) {
    fill_rect(list_column_of(r, area_filename), r.y + 7, entry_width, entry_rows, r.attribute, ' ');
    put_text(r.y + 7, list_column_of(r, area_filename), r.attribute, path_too_long);
    r.file_list_covered = true;
}

void read_entries(FileRequester& r) {
    // The entries and the pointer into them are cleared first, so no stale entry stays reachable
    // while the new list is read.
    r.entries = {};
    r.highlighted = nullptr;
    end_with_separator(r.path);
    draw_text_field(r.x + 8, r.y + 2, r.attribute, path_for_screen(r.path).c_str());
    draw_text_field(r.x + 8, r.y + 3, r.attribute, r.mask);
    // The loop uses kind values as area numbers, so kind_directory and kind_file pick the same
    // columns and views as area_directory and area_filename.
    for (int kind : {kind_directory, kind_file})
        fill_rect(list_column_of(r, kind), r.y + 7, entry_width, entry_rows, r.attribute, ' ');

    message_box(0, 0, role_attr(Role::dialog), reading_table, box_mode_save);
    screen_present();  // a slow file system keeps the box up long enough to be seen
    r.entries = read_directory(r.path, r.mask, &r.read_error);
    message_box(0, 0, 0, nullptr, box_mode_remove);

    for (int kind : {kind_directory, kind_file}) {
        int count = draw_entry_list(list_column_of(r, kind), r.y + 7, r.attribute, r.entries.first(), 1, kind);
        // Each list starts again at its first entry, with the bar on it.
        r.views[kind] = ListView{count, 1, 1, 1};
    }
    if (r.read_error) show_read_error(r);
    // A typed path that cannot be read goes back to the user to correct,
    // with "(Parent Dir)" still there as the way out.
    if (r.read_error && r.typed_path_entered) r.area = area_path;
    // These flags belong to the request just served: a fresh reading has no covering message and
    // needs the focus redrawn.
    r.typed_path_entered = false;
    r.file_list_covered = false;
    r.area_changed = true;
    r.reread = false;
}

// ---- focus, scrolling and the bar -------------------------------------------

void blank_name_display(const FileRequester& r) {
    fill_rect(r.x + 12, r.y + 4, name_display_cells, 1, r.attribute, ' ');
}

void show_name(const FileRequester& r, const char* name) {
    put_name_cut(r.x + 12, r.y + 4, r.attribute, name, name_display_cells);
}

// Moves the bar's look from the list the focus left to the one it entered. The old list's bar row
// goes back to the plain attribute, and the name display is emptied if that list was the file
// list. A file list covered by the too-long note is redrawn from its top. Entering a list only
// marks the highlight as due; move_highlight draws it.
void change_area(FileRequester& r) {
    if (is_list(r.previous_area)) {
        const ListView& left = r.views[r.previous_area];
        fill_attr(list_column_of(r, r.previous_area), entry_row(r, left, left.selected), entry_width, 1, r.attribute);
        if (r.previous_area == area_filename) blank_name_display(r);
    }
    if (r.area == area_filename && r.file_list_covered) {
        r.file_list_covered = false;
        draw_entry_list(list_column_of(r, area_filename), r.y + 7, r.attribute, r.entries.first(),
                        r.views[area_filename].top, area_filename);
    }
    if (is_list(r.area)) {
        r.list_column = list_column_of(r, r.area);
        r.highlight_pending = true;
    }
    r.area_changed = false;
}

void scroll_list(FileRequester& r) {
    // Redraws the focused list from its new top; the bar is drawn afterwards because the redraw
    // wipes it.
    draw_entry_list(r.list_column, r.y + 7, r.attribute, r.entries.first(), r.views[r.area].top, r.area);
    r.highlight_pending = true;
    r.scroll_pending = false;
}

// Paints the old bar row plain and the selected row in the highlight, then fetches the selected
// entry so that Enter and the name display act on it. An empty list only loses its bar, and
// highlighted keeps its old value.
void move_highlight(FileRequester& r) {
    const ListView& view = r.views[r.area];
    fill_attr(r.list_column, entry_row(r, view, view.previous_selected), entry_width, 1, r.attribute);
    if (view.count > 0) {
        fill_attr(r.list_column, entry_row(r, view, view.selected), entry_width, 1, r.highlight);
        r.highlighted = nth_entry_of_kind(r.entries.first(), view.selected, r.area);
        if (r.area == area_filename && r.highlighted) show_name(r, shown_name(*r.highlighted));
    }
    r.highlight_pending = false;
}

// ---- input in the focused area ----------------------------------------------

// Puts the bar on entry `number`, showing the list from `top` or as near to
// it as keeps the bar in view.
void set_bar(FileRequester& r, int number, int top) {
    ListView& view = r.views[r.area];
    // Clamps top so the bar sits on a visible row. With number 25 and a requested top of 1, top
    // becomes 25-entry_rows+1, which puts the bar on the last row; a top above number becomes
    // number.
    top = std::clamp(top, std::max(1, number - entry_rows + 1), number);
    view.previous_selected = view.selected;
    view.selected = number;
    if (top != view.top) {
        view.top = top;
        view.previous_selected = number;  // the redrawn list has no bar to remove
        r.scroll_pending = true;
    } else {
        r.highlight_pending = true;
    }
}

void jump_to_letter(FileRequester& r, char letter) {
    const ListView& view = r.views[r.area];
    // A result of 0 leaves the bar where it is; otherwise the current top is kept if it already
    // shows the entry.
    int number = next_entry_starting_with(r.entries.first(), r.area, view.selected, letter);
    if (number > 0) set_bar(r, number, view.top);
}

void page_bar(FileRequester& r, int step) {
    const ListView& view = r.views[r.area];
    // Bar and top move by the same step, each clamped: the bar to the entries, and top to the last
    // top that still fills the list. With 30 entries, top 20 and the bar on 28, PgDn puts the bar
    // on 30 and top on 30-entry_rows+1, or 1 if that is smaller.
    int last_top = std::max(1, view.count - entry_rows + 1);
    set_bar(r, std::clamp(view.selected + step, 1, view.count), std::clamp(view.top + step, 1, last_top));
}

bool is_ascii_letter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// These are the keys dispatch_key treats as focus moves; an empty list replaces any other travel
// key with Right.
bool moves_focus(uint8_t scan) {
    return scan == scan_tab || scan == scan_right || scan == scan_shift_tab || scan == scan_left;
}

void list_input(FileRequester& r) {
    if (r.views[r.area].count == 0) {
        // An empty list passes the focus on in the direction it was
        // travelling. After Enter on a directory that turned out empty (or
        // unreadable) that direction is forward: the key must not act on an
        // entry of the list just freed.
        key_scan = moves_focus(r.travel_key) ? r.travel_key : scan_right;
        return;
    }
    read_key(true);
    r.travel_key = key_scan;
    // '/' replaces the path with the root and forces a reading; the focus then travels forward if
    // the new list is empty.
    if (key_char == '/') {
        std::strcpy(r.path, "/");
        r.travel_key = scan_right;
        r.reread = true;
    } else if (is_ascii_letter(key_char)) {
        jump_to_letter(r, static_cast<char>(key_char));
        // Zeroing key_scan keeps dispatch_key from acting on the letter's key.
        key_scan = 0;
    }
}

// Enter on a path that names a file the mask admits chooses that file.
bool choose_typed_file(FileRequester& r) {
    // The mask is matched against the name as shown. On success the path is cut to its folder with
    // the '/' kept, or to "./" for a bare name. The loop then ends with key_scan still Enter,
    // which close_requester takes as the choice.
    if (!is_regular_file(r.path)) return false;
    char* slash = std::strrchr(r.path, '/');
    const char* name = slash ? slash + 1 : r.path;
    if (!name_matches(r.mask, name_for_screen(name).c_str()) || std::strlen(name) >= sizeof r.chosen) return false;
    std::strcpy(r.chosen, name);
    if (slash)
        slash[1] = '\0';
    else
        std::strcpy(r.path, "./");
    r.running = false;
    return true;
}

// The path on disk follows the field. A path whose UTF-8 form would be too
// long for the path buffer is refused: the field shows the path as it was.
void take_typed_path(FileRequester& r) {
    std::string on_disk = path_from_screen(r.path_field, r.path);
    // A refusal leaves r.path as it was, and the field, reset to that path as shown, then equals
    // before_edit, so no reading follows.
    if (on_disk.size() <= requester_path_limit)
        std::strcpy(r.path, on_disk.c_str());
    else
        std::snprintf(r.path_field, sizeof r.path_field, "%s", path_for_screen(r.path).c_str());
}

// Lets the user edit PATH or MASK, then turns the key that ended the edit into a focus move: Tab
// or Down goes to forward, Shift Tab or Up goes to backward, and Enter goes to the directory list.
// Esc and F1 keep the focus and stay in key_scan for dispatch_key, which ends the requester or
// shows the help. A changed text asks for a new reading.
void edit_field(FileRequester& r, char* text, int row, int window, int limit, int forward, int backward) {
    // Back from the help, or in front of a folder that could not be read,
    // the user goes on typing where the text ends.
    bool at_end = r.travel_key == scan_f1 || r.read_error != 0;
    // On return from the help, the text from before the first edit is kept, so a change made
    // before F1 still counts when the edit ends.
    if (r.travel_key != scan_f1) std::strcpy(r.before_edit, text);
    edit_line(r.x + 8, row, window, limit, text, r.highlight, field_end_keys, at_end);
    hide_cursor();
    // The path on disk is updated before Enter can choose a file it names.
    if (text == r.path_field) take_typed_path(r);
    // A chosen file ends the loop with key_scan left as Enter, and the field is not redrawn.
    if (key_scan == scan_enter && text == r.path_field && choose_typed_file(r)) return;
    draw_text_field(r.x + 8, row, r.attribute, text);
    uint8_t ending = key_scan;
    r.travel_key = ending;
    bool leaves = true;
    switch (ending) {
    case scan_tab:
    case scan_down:
        r.area = forward;
        r.travel_key = scan_right;
        break;
    case scan_shift_tab:
    case scan_up:
        r.area = backward;
        r.travel_key = scan_left;
        break;
    case scan_enter:
        r.area = area_directory;
        r.travel_key = scan_right;
        // Only Enter in PATH marks the reading as asked for by a typed path, which sends the focus
        // back there if the reading fails.
        r.typed_path_entered = text == r.path_field;
        break;
    default: leaves = false; break;
    }
    if (leaves) {
        r.area_changed = true;
        // The key is used up here, so dispatch_key does not move the focus a second time.
        key_scan = 0;
    }
    // F1 leaves reread alone, since the edit resumes after the help and is compared then.
    if (ending != scan_f1 && std::strcmp(text, r.before_edit) != 0) r.reread = true;
}

void take_input(FileRequester& r) {
    switch (r.area) {
    case area_directory:
    case area_filename: list_input(r); break;
    case area_path:
        // The field is rebuilt from the path on disk on each visit, so it shows the path last
        // taken.
        std::snprintf(r.path_field, sizeof r.path_field, "%s", path_for_screen(r.path).c_str());
        // From PATH, forward skips a fixed mask, and backward goes to the file list.
        edit_field(r, r.path_field, r.y + 2, path_window, requester_path_limit,
                   r.mask_editable ? area_mask : area_directory, area_filename);
        break;
    case area_mask:
        // A fixed mask takes no input: the key that brought the focus here
        // is still in key_scan and carries it on.
        if (r.mask_editable) edit_field(r, r.mask, r.y + 3, mask_window, mask_limit, area_directory, area_path);
        break;
    }
}

// ---- key dispatch -----------------------------------------------------------

void move_focus(FileRequester& r, int step) {
    r.previous_area = r.area;
    // Adding area_count keeps the result positive: from the directory list (0), a step back gives
    // (0-1+4)%4 = 3, the mask.
    r.area = (r.area + step + area_count) % area_count;
    r.area_changed = true;
}

// The parent entry cuts the path, the samples entry jumps to the samples folder, and any other
// name is appended without a separator, which the next reading adds. A name that would pass the
// path limit shows the too-long note instead and starts no reading; with no highlighted entry,
// nothing happens.
void enter_directory(FileRequester& r) {
    if (!r.highlighted) return;
    if (std::strcmp(r.highlighted->name, parent_dir_name) == 0) {
        cut_to_parent(r.path);
    } else if (std::strcmp(r.highlighted->name, samples_dir_name) == 0) {
        std::snprintf(r.path, sizeof r.path, "%s", samples_directory().c_str());
    } else if (!append_directory(r.path, r.highlighted->name)) {
        show_path_too_long(r);
        return;
    }
    r.reread = true;
}

void choose_highlighted(FileRequester& r) {
    // The last byte of chosen is never written here, so it stays zero and ends a name that was
    // cut.
    std::strncpy(r.chosen, r.highlighted->name, sizeof r.chosen - 1);
    r.running = false;
}

void bar_up(FileRequester& r) {
    ListView& view = r.views[r.area];
    // At the first entry the bar stays put and is only redrawn; moving above top scrolls the list
    // by one row.
    if (view.selected > 1) {
        view.previous_selected = view.selected;
        --view.selected;
    }
    if (view.selected == view.top - 1) {
        --view.top;
        r.scroll_pending = true;
    } else {
        r.highlight_pending = true;
    }
}

void bar_down(FileRequester& r) {
    ListView& view = r.views[r.area];
    // At the last entry the bar stays; moving past the last visible row, top+entry_rows-1, scrolls
    // by one row.
    if (view.selected < view.count) {
        view.previous_selected = view.selected;
        ++view.selected;
    }
    if (view.selected == view.top + entry_rows) {
        ++view.top;
        r.scroll_pending = true;
    } else {
        r.highlight_pending = true;
    }
}

// Acts on the key left in key_scan after the focused area took its input; a key an area used up is
// 0 and falls to default.
void dispatch_key(FileRequester& r) {
    switch (key_scan) {
    case scan_esc: r.running = false; break;
    case scan_tab:
    case scan_right: move_focus(r, +1); break;
    case scan_shift_tab:
    case scan_left: move_focus(r, -1); break;
    case scan_enter:
        // enter_directory never changes the area, so at most one of these two acts.
        if (r.area == area_directory) enter_directory(r);
        if (r.area == area_filename && r.highlighted) choose_highlighted(r);
        break;
    // After the help, the loop resumes in the same area, and an edit ended by F1 sees it as
    // travel_key and puts the cursor at the end of the text.
    case scan_f1: ask(0, 0, role_attr(Role::requester_help), requester_help_table, " "); break;
    case scan_up:
        if (is_list(r.area)) bar_up(r);
        break;
    case scan_down:
        if (is_list(r.area)) bar_down(r);
        break;
    case scan_pgup:
    case scan_pgdn:
        if (is_list(r.area)) page_bar(r, key_scan == scan_pgup ? -entry_rows : entry_rows);
        break;
    case scan_home:
        if (is_list(r.area)) set_bar(r, 1, 1);
        break;
    case scan_end:
        if (is_list(r.area)) set_bar(r, r.views[r.area].count, 1);
        break;
    default: break;
    }
}

// ---- closing ----------------------------------------------------------------

void close_requester(FileRequester& r, char* path, char* mask, char* filename) {
    // Only Enter with a chosen name copies anything back, so Esc leaves the caller's buffers
    // untouched.
    if (key_scan == scan_enter && r.chosen[0]) {
        std::strcpy(mask, r.mask);
        std::strcpy(path, r.path);
        std::strcpy(filename, r.chosen);
    }
    // The entries are released before the screen under the window comes back.
    r.entries = {};
    restore_rect(r.x, r.y, r.beneath);
}

}  // namespace

void run_file_requester(int column, int row, uint8_t attribute, uint8_t highlight, char* path, char* mask,
                        char* filename, const char* title, bool mask_editable) {
    FileRequester r;
    open_requester(r, column, row, attribute, highlight, path, mask, title, mask_editable);
    // The order matters: a reading resets the views before change_area uses them, and scrolling
    // comes before the bar because scroll_list sets highlight_pending. take_input and dispatch_key
    // then act on the same key_scan.
    while (r.running) {
        if (r.reread) read_entries(r);
        if (r.area_changed) change_area(r);
        if (r.scroll_pending && is_list(r.area)) scroll_list(r);
        if (r.highlight_pending && is_list(r.area)) move_highlight(r);
        take_input(r);
        dispatch_key(r);
    }
    close_requester(r, path, mask, filename);
}
