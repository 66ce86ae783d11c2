/*
 * Implements the test backend: scripted keys wait in a deque, virtual time moves only through
 * present(), waits and key reads, and each call is logged as an event. present() keeps frames and
 * releases an after-present key; next_key() moves time past any unseen gap to the key's due
 * moment, pops it and breaks the wait chain. advance_to() enforces the time limit so a test cannot
 * run forever.
 */
#include "platform/scripted/scripted_platform.h"

#include "platform/pc_keys.h"

#include <cctype>
#include <cstring>

void ScriptedPlatform::press(uint8_t scan, uint8_t ch, bool shift) {
    ScriptedKey key;
    key.key = {scan, ch};
    key.shift = shift;
    script.push_back(key);
}

void ScriptedPlatform::press_at(uint64_t due_us, uint8_t scan, uint8_t ch, bool shift) {
    ScriptedKey key;
    key.key = {scan, ch};
    key.shift = shift;
    key.due_us = due_us;
    script.push_back(key);
}

void ScriptedPlatform::press_after_present(uint8_t scan, uint8_t ch) {
    ScriptedKey key;
    key.key = {scan, ch};
    key.after_present = true;
    script.push_back(key);
}

void ScriptedPlatform::paste(std::string text, std::optional<uint64_t> due_us) {
    ScriptedKey key;
    key.key = pc_key::paste;
    key.due_us = due_us;
    key.pasted = std::move(text);
    script.push_back(key);
}

void ScriptedPlatform::press_after_unseen(uint64_t unseen_us, uint8_t scan, uint8_t ch) {
    ScriptedKey key;
    key.key = {scan, ch};
    key.unseen_before_us = unseen_us;
    script.push_back(key);
}

void ScriptedPlatform::type(std::string_view text) {
    for (char c : text) {
        // strchr also matches the terminating NUL when c is 0, which is why the c != 0 test is
        // applied to shift.
        bool shift = std::isupper(static_cast<unsigned char>(c)) || std::strchr("!@#$%^&*()_+{}:\"~|<>?", c);
        press(us_scan_code(c), static_cast<uint8_t>(c), shift && c != 0);
    }
}

void ScriptedPlatform::present(const CellGrid& cells, const CursorState& cursor) {
    record(ScriptEvent::present, 0);
    // Compared before copying so the frame rule below knows whether anything changed.
    bool grid_changed = std::memcmp(shown, cells, sizeof shown) != 0;
    bool cursor_changed = !(cursor == shown_cursor);
    if (cursor_changed) cursor_changes.push_back(cursor);
    std::memcpy(shown, cells, sizeof shown);
    shown_cursor = cursor;
    // The first present always records a frame, even when the grid still matches the initial blank
    // one.
    if (record_frames && (grid_changed || cursor_changed || frames.empty())) {
        frames.emplace_back();
        Frame& f = frames.back();
        f.time_us = now_us;
        std::memcpy(f.cells, cells, sizeof f.cells);
        f.cursor = cursor;
    }
    // The frame is stamped before this advance, so a key released below is due at the end of
    // presenting.
    advance_to(now_us + present_cost_us);
    // Only the front key is checked, so an after-present key queued behind another is not released
    // by this present.
    if (!script.empty() && script.front().after_present && !script.front().due_us) script.front().due_us = now_us;
}

bool ScriptedPlatform::key_waiting() {
    // Untimed keys have no due_us, so polls never see them as waiting.
    return !script.empty() && script.front().due_us && *script.front().due_us <= now_us;
}

void ScriptedPlatform::check_quit() {
    // With quit_at_check 0 the pre-incremented count starts at 1 and does not match, so no quit is
    // thrown.
    if (++quit_checks == quit_at_check) throw QuitRequest{};
}

KeyCode ScriptedPlatform::next_key() {
    if (script.empty()) throw ScriptEnded("the program waited for a key and the script had none left");
    ScriptedKey k = script.front();
    if (k.after_present && !k.due_us)
        throw ScriptEnded("the program waited for a key due after a present without presenting");
    // The gap advances both the clock and the unseen total, so visible_tick_count leaves it out.
    if (k.unseen_before_us) {
        advance_to(now_us + k.unseen_before_us);
        unseen_total_us += k.unseen_before_us;
    }
    // A key already due, or untimed, is handed over without moving time.
    if (k.due_us && *k.due_us > now_us) advance_to(*k.due_us);
    script.pop_front();
    break_wait_chain(wait_chain);
    last_shift = k.shift;
    last_paste = k.pasted;
    record(ScriptEvent::key_read, k.key.scan);
    // Points at the latest frame: what was on screen while this key was awaited.
    if (!frames.empty()) frame_of_key.push_back(frames.size() - 1);
    return k.key;
}

void ScriptedPlatform::advance_to(uint64_t time_us) {
    if (time_us > time_limit_us) throw ScriptEnded("virtual time passed the script's limit");
    now_us = time_us;
}

void ScriptedPlatform::wait_ms(unsigned ms) {
    record(ScriptEvent::wait_ms, ms);
    advance_to(chain_wait_ms(wait_chain, now_us, ms));
}

void ScriptedPlatform::wait_frame() {
    record(ScriptEvent::wait_frame, 0);
    constexpr uint64_t frame_us = 16667;  // 60 Hz
    // Rounds up to the next 60 Hz boundary: at 20000 µs, 20000/16667 = 1, target 33334; at exactly
    // 16667 it still waits a full frame, to 33334.
    advance_to(chain_wait_until(wait_chain, (now_us / frame_us + 1) * frame_us));
}

void ScriptedPlatform::tone_on(unsigned hz) { record(ScriptEvent::tone_on, hz); }

void ScriptedPlatform::tone_off() { record(ScriptEvent::tone_off, 0); }
