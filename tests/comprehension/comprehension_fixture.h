#pragma once
// Running the comprehension test's parts on the scripted backend: texts in
// blocks of their exact size (so that reading past the NUL is caught), keys,
// the clock in ticks, and what the screen showed at each key.

#include <cstring>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "support/test_support.h"
#include "text/text_document.h"

// A formatted text in a block of exactly its size plus the NUL.
inline TextBlock text_block(const std::string& bytes) {
    TextBlock block(new char[bytes.size() + 1]);
    std::memcpy(block.get(), bytes.data(), bytes.size());
    block[bytes.size()] = '\0';
    return block;
}

// One question block: the key line, the display lines and the terminator.
inline std::string question(char key, const std::vector<std::string>& lines) {
    std::string block(1, key);
    block += '\n';
    for (const std::string& line : lines) block += line + '\n';
    return block + "*\n";
}

// A text with `count` questions whose right answer is always `key`.
inline std::string questions(int count, char key = 'A') {
    std::string text;
    for (int i = 0; i < count; ++i) text += question(key, {"Question " + std::to_string(i + 1)});
    return text;
}

// The first moment at which tick_count() reads `ticks`.
inline uint64_t us_at_tick(uint64_t ticks) { return (ticks * 10'000'000 + 181) / 182; }

// A text without its colour codes: what the user sees of a markup line.
inline std::string visible(const std::string& markup) {
    std::string shown;
    for (size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == '~')
            i += 2;
        else
            shown += markup[i];
    }
    return shown;
}

// Column (1-based) where `text` starts on `row` of the frame, 0 when absent.
inline int column_of(const Frame& frame, int row, const std::string& text) {
    size_t at = frame_row_text(frame, row).find(text);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

class ComprehensionTest : public ScriptedTest {
protected:
    void space() { backend.type(" "); }
    void esc() { backend.press(scan_esc, 0x1B); }
    void answer(const std::string& letters) { backend.type(letters); }

    // What was on the screen while the program waited for key n (from 0).
    const Frame& shown_at_key(size_t n) const { return backend.frames.at(backend.frame_of_key.at(n)); }
    // The screen at the wait that found the script empty.
    const Frame& last_shown() const { return backend.frames.back(); }
    size_t keys_read() const { return backend.frame_of_key.size(); }

    bool any_frame_shows(const std::string& text) const {
        for (const Frame& frame : backend.frames)
            if (frame_shows(frame, text)) return true;
        return false;
    }

    // The tones, as (kind, value) pairs in order, with the waits between them.
    std::vector<std::pair<ScriptEvent, unsigned>> sounds() const {
        std::vector<std::pair<ScriptEvent, unsigned>> found;
        bool sounding = false;
        for (const RecordedEvent& e : backend.events) {
            if (e.kind == ScriptEvent::tone_on) sounding = true;
            if (e.kind == ScriptEvent::tone_on || e.kind == ScriptEvent::tone_off ||
                (sounding && e.kind == ScriptEvent::wait_ms))
                found.emplace_back(e.kind, e.value);
            if (e.kind == ScriptEvent::tone_off) sounding = false;
        }
        return found;
    }
};
