/*
 * Wraps text in one pass. wrap_words skips spaces, turns each '\n' into a line break and hands
 * every run of other bytes to put_word. put_word places the word on the current line after one
 * space, or starts a new line, and cuts a word longer than the width into pieces. WrapState
 * records where the current line begins in the output, so the width used so far is the distance
 * from there.
 */
#include "importer/word_wrap.h"

namespace {
// The line being filled is out[line_start ..).
struct WrapState {
    std::string out;
    size_t line_start = 0;
    size_t width = 0;
};

void start_line(WrapState& state) {
    state.out += '\n';
    state.line_start = state.out.size();
}

void put_word(WrapState& state, std::string_view word) {
    const size_t used = state.out.size() - state.line_start;
    // With width 10, a line holding "hello" and the next word "world" needs 5 + 1 + 5 = 11
    // columns, so "world" goes on a new line.
    if (used > 0 && used + 1 + word.size() <= state.width) {
        state.out += ' ';
    } else if (used > 0) {
        start_line(state);
    }
    // With width 4, "abcdefghij" becomes "abcd" and "efgh" on full lines, and "ij" stays on the
    // current line for the following words.
    while (word.size() > state.width) {
        state.out.append(word.substr(0, state.width));
        start_line(state);
        word.remove_prefix(state.width);
    }
    state.out.append(word);
}
}  // namespace

std::string wrap_words(std::string_view text, size_t width) {
    WrapState state;
    state.width = width;
    // Divides by `width`, which the width-of-at-least-1 rule keeps nonzero.
    state.out.reserve(text.size() + text.size() / width + 1);
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '\n') {
            start_line(state);
            ++at;
        } else if (c == ' ') {
            ++at;
        } else {
            const size_t end = text.find_first_of(" \n", at);
            const size_t stop = end == std::string_view::npos ? text.size() : end;
            put_word(state, text.substr(at, stop - at));
            at = stop;
        }
    }
    return state.out;
}
