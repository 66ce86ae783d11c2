/*
 * Runs main menu items 4 and 5 through one flow, where a ScanFileKind holds all that differs: the
 * file mask, the requester's title, whether the text is plain, and the loader. When a text is
 * already held the user is asked first; on Y, or when none is held, the file requester runs and
 * leaves Enter or Esc in key_scan. Enter loads the chosen file into scan_text, freeing any article
 * and question texts first. The drill then runs, and its result is recorded; a failed load shows
 * the cannot-read box, or the out-of-memory box when no file error was set. The shared buffers
 * path_buf, name_buf, mask_buf and full_name carry the choice from the requester to the loader.
 */
#include "eyescan/eye_scanning_flow.h"

#include <cstdio>

#include "dialogs/exercise_screen.h"
#include "eyescan/eye_scanning_drill.h"
#include "eyescan/scan_journal.h"
#include "platform/files/files.h"
#include "requester/cannot_read_box.h"
#include "requester/file_requester.h"
#include "requester/requester_buffers.h"
#include "screen/colour_roles.h"
#include "screen/keys.h"
#include "text/loaded_texts.h"
#include "text/text_loading.h"

const char* const plain_scan_help_table[] = {
    "~7fEye scanning~71 - You may load a plain text file and view it through a",
    "moving window. This test can be used to train you to move your eyes while",
    "reading text instead of moving your head. Simply face your computer screen",
    "and follow the moving window with your eyes.",
    "",
    "                          Press ~7fSPACE~71 to continue.",
    nullptr,
};

const char* const odv_scan_help_table[] = {
    "~7fEye scanning~71 - You may load a Ondavia text file and view it",
    "through a moving window. This test can be used to train you to move your",
    "eyes while reading text instead of moving your head. Simply face your",
    "computer screen and follow the moving window with your eyes.",
    "",
    "                          Press ~7fSPACE~71 to continue.",
    nullptr,
};

const char* const ascii_warning_table[] = {
    "~71Selecting a file that is not 100% ASCII could display strange results.",
    nullptr,
};

namespace {
// What differs between the two menu items.
struct ScanFileKind {
    const char* mask;
    const char* title;
    bool plain;  // the ASCII warning and an editable mask
    TextBlock (*load)(const char* path);
};

const ScanFileKind plain_kind{"*.ASC", " Choose text file to load. ", true, load_plain_text};
const ScanFileKind odv_kind{"*.TXT", " Choose ODV file to load. ", false, load_magazine_text};

// Leaves key_scan Enter with a file in path_buf and name_buf, or Esc.
void choose_scan_file(const ScanFileKind& kind) {
    // The mask is copied in at every call, so an edit made in the requester lasts only for that
    // request; snprintf cuts it to the buffer's size.
    std::snprintf(mask_buf, sizeof mask_buf, "%s", kind.mask);
    // Stays below the requester until the menu screen is painted again.
    if (kind.plain) message_box(0, 22, role_attr(Role::dialog), ascii_warning_table, box_mode_draw);
    run_file_requester(0, 2, role_colours(Role::requester).colour, role_colours(Role::requester_bar).colour, path_buf,
                       mask_buf, name_buf, kind.title, kind.plain);
}

// One exercise's texts at a time: the comprehension test's go first.
void load_scan_text(const ScanFileKind& kind) {
    article_text.reset();
    question_text.reset();
    // path_buf and name_buf are joined with nothing added between them, so the path is used
    // exactly as the requester leaves it.
    std::snprintf(full_name, sizeof full_name, "%s%s", path_buf, name_buf);
    scan_text.reset();
    // Cleared before the load so that a failure with no file error falls to the out-of-memory box
    // instead of showing an earlier error.
    file_error = 0;
    scan_text = kind.load(full_name);
    if (scan_text) tell_when_text_is_cut();
}

void run_eye_scanning_flow(const ScanFileKind& kind) {
    if (scan_text) ask(0, 0, role_attr(Role::dialog), already_loaded_table, "YyNn");
    if (!scan_text || key_char == 'Y') {
        choose_scan_file(kind);
        // The requester and the ASCII warning were drawn over the menu, and the return below skips
        // the redraw at the end, so it is asked for here.
        if (key_scan == scan_esc) redraw_flag = true;
    }
    // After an answer other than Y no requester ran, so unless that answer left Enter the held
    // text is kept and drilled again.
    if (key_scan == scan_enter) load_scan_text(kind);
    if (key_scan == scan_esc) return;  // cancelled: whatever is held stays
    if (scan_text) {
        // Nothing is kept when the journal is off or the box covered no line.
        record_scan_result(name_buf, run_eye_scanning_drill());
    } else if (file_error) {
        show_cannot_read_box(file_error);
    } else {
        ask(0, 0, role_attr(Role::dialog), out_of_memory_table, " ");
    }
    redraw_flag = true;
}
}  // namespace

void run_plain_scan_flow() { run_eye_scanning_flow(plain_kind); }

void run_odv_scan_flow() { run_eye_scanning_flow(odv_kind); }
