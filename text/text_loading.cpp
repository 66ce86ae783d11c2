/*
 * Loads a file as the current text in two stages, each behind a message box. read_text_file gives
 * the raw text, then evaluate formats it into its own block, points text_document at it and
 * indexes its lines. The raw block is freed on return. The caller owns the formatted block, which
 * must outlive its use as the current text.
 */
#include "text/text_loading.h"

#include "dialogs/message_box.h"
#include "platform/platform.h"
#include "screen/colour_roles.h"
#include "screen/screen.h"
#include "text/line_index.h"
#include "text/magazine_format.h"
#include "text/plain_format.h"
#include "text/read_text_file.h"
#include "text/text_formats.h"
#include "text/text_memory.h"

namespace {
const char* const loading_table[] = {"~74Loading file -- Please wait.", nullptr};
const char* const evaluating_table[] = {"~f4Evaluating file ~74-- Please wait.", nullptr};

// This equals the index's longest line, so only lines longer than 65535 bytes are wrapped.
constexpr int32_t loaded_wrap_width = 65535;

// Loading runs without blocking, so the box is shown at once rather than at
// the next key read.
void show_box(MessageTable table) {
    message_box(0, 0, role_attr(Role::dialog), table, box_mode_save);
    screen_present();
}

void remove_box() { message_box(0, 0, 0, nullptr, box_mode_remove); }

// Formats the raw text into a new block and makes it the current text.
TextBlock evaluate(const char* raw, CountPass count_pass, FillPass fill_pass) {
    FormatCount count = count_pass(raw);
    // A text that is too large is refused before any block is allocated, and the current text
    // stays unchanged.
    if (!text_fits(count)) return nullptr;
    TextBlock formatted = allocate_text_block(count.size + 1);
    if (!formatted) return nullptr;
    platform().check_quit();
    fill_pass(raw, count, formatted.get());
    platform().check_quit();
    text_document.text = formatted.get();
    text_document.line_count = static_cast<int32_t>(count.lines);
    // text and line_count are set first because build_line_index reads them.
    text_document.wrap_width = loaded_wrap_width;
    build_line_index(text_document);
    return formatted;
}

TextBlock load_text(const char* path, CountPass count_pass, FillPass fill_pass) {
    show_box(loading_table);
    TextBlock raw = read_text_file(path);
    TextBlock formatted;
    if (raw) {
        remove_box();
        show_box(evaluating_table);
        formatted = evaluate(raw.get(), count_pass, fill_pass);
    }
    remove_box();
    return formatted;
}
}  // namespace

TextBlock load_plain_text(const char* path) { return load_text(path, count_plain_text, fill_plain_text); }

TextBlock load_magazine_text(const char* path) { return load_text(path, count_magazine_text, fill_magazine_text); }
