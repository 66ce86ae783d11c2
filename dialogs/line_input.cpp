#include "dialogs/line_input.h"

#include <cstring>

#include "screen/cursor.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace {

struct LineField {
    int column, row, width, max_length;
    char* text;
    uint8_t attribute;
    int scroll = 0;
    int cursor_column = 0;
    bool overwrite = false;
    bool redraw = true;
    bool running = true;

    int position() const { return scroll + cursor_column; }
    int length() const { return static_cast<int>(std::strlen(text)); }
};

void draw_field(LineField& f) {
    move_cursor(f.column + f.cursor_column, f.row);
    int shown = f.length() - f.scroll;
    if (shown > 0) put_text_n(f.column, f.row, f.attribute, f.text + f.scroll, f.width);
    if (shown < 0) shown = 0;
    if (shown < f.width) fill_rect(f.column + shown, f.row, f.width - shown, 1, f.attribute, ' ');
    f.redraw = false;
}

// A printable character goes into the text; the key then moves the cursor
// past it as Right does.
void type_character(LineField& f) {
    if (key_char < 0x20 || key_char == 0x7F) return;
    char* at = f.text + f.position();
    if (!f.overwrite || *at == '\0') {
        if (f.length() >= f.max_length) return;
        insert_char_at(at, static_cast<char>(key_char));
    } else {
        *at = static_cast<char>(key_char);
    }
    key_scan = scan_right;
}

void move_right(LineField& f) {
    int length = f.length();
    if (f.cursor_column < f.width - 1 && f.position() < length)
        ++f.cursor_column;
    else if (f.cursor_column == f.width - 1 && f.scroll < f.max_length - f.width && f.scroll <= length - f.width)
        ++f.scroll;
}

void move_to_end(LineField& f) {
    int length = f.length();
    if (f.scroll > length - 1) f.scroll = 0;
    if (f.scroll + f.width <= length) f.scroll = length - f.width;
    f.cursor_column = length - f.scroll;
    if (f.cursor_column > f.width - 1) f.cursor_column = f.width - 1;
}

// Puts the cursor on `position`, scrolling only as far as it must.
void place_cursor(LineField& f, int position) {
    if (position < f.scroll) f.scroll = position;
    if (position - f.scroll > f.width - 1) f.scroll = position - (f.width - 1);
    f.cursor_column = position - f.scroll;
}

// Removes the characters from `from` up to the cursor and leaves the cursor
// where they began.
void delete_before_cursor(LineField& f, int from) {
    char* end = f.text + f.position();
    std::memmove(f.text + from, end, std::strlen(end) + 1);
    place_cursor(f, from);
}

bool separates_words(char c) { return c == ' ' || c == '/'; }

// Where the word before the cursor begins: a path's parts count as words, so
// one Ctrl-W takes back one folder typed wrong; the separators just before
// the cursor go with it.
int start_of_word_before(const LineField& f) {
    int at = f.position();
    while (at > 0 && separates_words(f.text[at - 1])) --at;
    while (at > 0 && !separates_words(f.text[at - 1])) --at;
    return at;
}

// The editing keys of a shell's command line, beside the field's own:
// Ctrl-A moves to the start and Ctrl-E after the last character (where End
// stops on it), Ctrl-U and Ctrl-K delete to the start and to the end, Ctrl-W
// deletes the word or path part before the cursor.
void handle_control_key(LineField& f) {
    switch (key_char) {
    case 0x01: key_scan = scan_home; break;
    case 0x05:
        move_to_end(f);
        move_right(f);
        break;
    case 0x15: delete_before_cursor(f, 0); break;
    case 0x0B: f.text[f.position()] = '\0'; break;
    case 0x17: delete_before_cursor(f, start_of_word_before(f)); break;
    default: return;
    }
    f.redraw = true;
}

void toggle_overwrite(LineField& f) {
    show_cursor(f.overwrite ? 1 : 0);
    f.overwrite = !f.overwrite;
}

void handle_key(LineField& f) {
    if (key_scan == scan_backspace) {
        if (f.position() > 0) delete_char_at(f.text + f.position() - 1);
        key_scan = scan_left;
        f.redraw = true;
    }
    if (key_scan == scan_del) {
        delete_char_at(f.text + f.position());
        f.redraw = true;
    }
    switch (key_scan) {
    case scan_esc:
    case scan_enter: f.running = false; break;
    case scan_home:
        f.scroll = f.cursor_column = 0;
        f.redraw = true;
        break;
    case scan_left:
        if (f.cursor_column > 0)
            --f.cursor_column;
        else if (f.scroll > 0)
            --f.scroll;
        f.redraw = true;
        break;
    case scan_right:
        move_right(f);
        f.redraw = true;
        break;
    case scan_end:
        move_to_end(f);
        f.redraw = true;
        break;
    case scan_ins: toggle_overwrite(f); break;
    default: break;
    }
}

// A paste goes in as if its characters were typed one by one, so the length
// limit and overwrite mode hold for it as for typing.
void type_paste(LineField& f) {
    for (char c : pasted_text()) {
        key_scan = 0;
        key_char = static_cast<uint8_t>(c);
        type_character(f);
        handle_key(f);
    }
}

}  // namespace

void edit_line(int column, int row, int width, int max_length, char* text, uint8_t attribute, const char* end_keys,
               bool start_at_end) {
    LineField f{column, row, width, max_length, text, attribute};
    show_cursor(1);
    if (start_at_end) {
        move_to_end(f);
        move_right(f);  // after the last character, where typing appends
    }
    while (f.running) {
        if (f.redraw) draw_field(f);
        read_key_or_paste(true);
        if (key_scan == scan_paste) {
            type_paste(f);
            continue;
        }
        if (char_in_set(end_keys, key_scan) >= 0) f.running = false;
        type_character(f);
        handle_control_key(f);
        handle_key(f);
    }
}

void insert_char_at(char* p, char c) {
    std::memmove(p + 1, p, std::strlen(p) + 1);
    *p = c;
}

void delete_char_at(char* p) {
    if (*p) std::memmove(p, p + 1, std::strlen(p));
}
