#include "platform/window/window_platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>

#include "platform/host.h"
#include "platform/wait_chain.h"
#include "platform/window/window_icon.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_picture.h"
#include "platform/window/window_render.h"
#include "platform/window/window_tone.h"

namespace {
const char* const window_title = "Lorivane";
constexpr double assumed_refresh_hz = 60;
constexpr int refresh_probe_frames = 12;

void sleep_until_us(uint64_t deadline_us) {
    timespec t{static_cast<time_t>(deadline_us / 1'000'000), static_cast<long>(deadline_us % 1'000'000) * 1000};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {}
}

// Without a display SDL falls back to video drivers that draw
// nowhere; a window nobody sees is no window. Asked for by name (as tests
// do), they are taken.
bool real_display_driver(const char* driver) {
    if (driver == nullptr) return false;
    bool invisible =
        std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !invisible || (asked && std::strcmp(asked, driver) == 0);
}

// The signal (SIGINT, SIGTERM, SIGHUP) that asked the program to end, set by
// the handler and taken by the event loop; and the one that ended it.
volatile sig_atomic_t pending_signal = 0;
int signal_that_ended = 0;

void note_signal(int sig) { pending_signal = sig; }

// The launching terminal's Ctrl-C and the system's requests to end run the
// exit steps as in the terminal program. SDL's own handlers would turn them
// into a window close, which ends the program with status 0.
void catch_ending_signals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
}

struct QueuedKey {
    KeyCode key;
    bool shift;
};

class WindowPlatform : public Platform, private RefreshClock {
public:
    WindowPlatform() : timeline(*this, 1e6 / assumed_refresh_hz) {}
    ~WindowPlatform() override;
    bool start(std::string& error);

    void present(const CellGrid& cells, const CursorState& cursor) override;
    bool monochrome_display() override { return monochrome; }
    int display_columns() override { return grid_columns; }
    bool key_waiting() override;
    KeyCode next_key() override;
    bool shift_down() override { return last_shift; }
    void wait_ms(unsigned ms) override;
    void wait_frame() override;
    uint64_t monotonic_us() override { return monotonic_now_us(); }
    int64_t wall_clock_seconds() override { return static_cast<int64_t>(std::time(nullptr)); }
    void tone_on(unsigned hz) override;
    void tone_off() override { tone->stop(); }
    void check_quit() override { handle_events(true); }

    FrameTimeline timeline;

private:
    bool open_display(std::string& error);
    bool open_window(std::string& error);
    // ---- the display's refresh
    uint64_t now_us() override { return monotonic_now_us(); }
    uint64_t show_frame() override;
    void measure_refresh();
    void draw_picture();
    // ---- events
    void handle_events(bool may_throw);
    void take_key(const SDL_Keysym& key);
    void take_text(const char* utf8);
    void queue_key(KeyCode code, bool shift);
    void toggle_full_screen();
    void set_icon();
    void wait_until(uint64_t deadline_us);
    void refresh_blink();
    bool answer_cue_shows(uint64_t now_us) const { return now_us < answer_cue_until_us; }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    WindowPicture picture;
    std::unique_ptr<WindowTone> tone;
    bool monochrome = false;
    bool full_screen = false;
    SDL_Rect windowed{};  // the window's place before the full screen
    bool flash_log = false;
    bool key_log = false;

    uint64_t answer_cue_until_us = 0;
    bool shown_cue = false;

    // Without a refresh to wait on (some drivers ignore vsync), frames are
    // paced by the clock on a grid of the refresh period.
    bool paced_by_clock = false;
    uint64_t last_frame_us = 0;

    std::deque<QueuedKey> keys;
    bool last_shift = false;
    bool quit_asked = false;
    int quit_signal = 0;  // the signal a quit stands for; 0 for a closed window
    WaitChain wait_chain;
};

// ---- opening and closing ------------------------------------------------------

bool WindowPlatform::start(std::string& error) {
    if (!open_display(error) || !open_window(error)) return false;
    monochrome = env_set("NO_COLOR");
    flash_log = env_is("LORIVANE_FLASH_LOG", "1");
    key_log = env_is("LORIVANE_KEY_LOG", "1");
    timeline.on_flash = [this](const FlashRecord& flash) {
        if (flash_log) std::fprintf(stderr, "%s\n", flash_log_line(flash).c_str());
    };
    tone = std::make_unique<WindowTone>();
    measure_refresh();
    return true;
}

bool WindowPlatform::open_display(std::string& error) {
    // Without a display SDL's last try is the console's graphics, whose
    // complaint ("kmsdrm not available") does not say what is missing.
    if (!env_set("SDL_VIDEODRIVER") && !env_set("WAYLAND_DISPLAY") && !env_set("DISPLAY")) {
        error = "lorivane: no display: set DISPLAY or WAYLAND_DISPLAY";
        return false;
    }
    catch_ending_signals();
    // Only the display the session names is tried: the others would print
    // their complaints under our one-line message.
    if (!env_set("SDL_VIDEODRIVER") && !env_set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("lorivane: no display for a window: ") + SDL_GetError();
        return false;
    }
    if (!real_display_driver(SDL_GetCurrentVideoDriver())) {
        error = std::string("lorivane: no display for a window (only the ") + SDL_GetCurrentVideoDriver() +
                " video driver)";
        return false;
    }
    return true;
}

// The window starts at twice the picture's size where the screen has room.
bool WindowPlatform::open_window(std::string& error) {
    int scale = 2;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        while (scale > 1 && (window_picture_width * scale > usable.w || window_picture_height * scale > usable.h))
            --scale;
    window = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              window_picture_width * scale, window_picture_height * scale, SDL_WINDOW_RESIZABLE);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    // Nearest-neighbour scaling keeps every pixel of the font sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (renderer)
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, window_picture_width,
                                    window_picture_height);
    if (!texture) {
        error = std::string("lorivane: cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window, window_picture_width, window_picture_height);
    set_icon();
    return true;
}

// The desktop entry names the installed icon, but a window started from a
// shell or a build folder has no entry: the window carries its own copy.
void WindowPlatform::set_icon() {
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(window_icon_argb), window_icon_size, window_icon_size,
                                           32, window_icon_size * sizeof(uint32_t), SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;  // a window without an icon still works
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

WindowPlatform::~WindowPlatform() {
    tone.reset();
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    // SDL's video system is left up: shutting it down unloads the display
    // libraries, whose own few blocks then show as nameless leaks, and the
    // process ends next, closing the display connection with it.
}

// ---- the display's refresh ------------------------------------------------------

// Times a few presents: with a working vsync they come one refresh apart, and
// their spacing is the period flashes are counted in. Presents that return at
// once, or at a spacing far from the display's reported rate (a virtual
// display times them by its own load), mean there is no refresh to follow:
// vsync is turned off and the clock paces frames at the reported rate (60 Hz
// when the display reports none).
void WindowPlatform::measure_refresh() {
    SDL_DisplayMode mode;
    double reported_hz = assumed_refresh_hz;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
        reported_hz = mode.refresh_rate;
    double reported_us = 1e6 / reported_hz;
    draw_picture();
    SDL_RenderPresent(renderer);
    uint64_t first = monotonic_now_us();
    for (int i = 0; i < refresh_probe_frames; ++i) {
        draw_picture();
        SDL_RenderPresent(renderer);
    }
    last_frame_us = monotonic_now_us();
    double measured_us = static_cast<double>(last_frame_us - first) / refresh_probe_frames;
    paced_by_clock = measured_us < reported_us * 0.9 || measured_us > reported_us * 1.1;
    if (paced_by_clock) SDL_RenderSetVSync(renderer, 0);
    timeline.set_refresh_period_us(paced_by_clock ? reported_us : measured_us);
}

void WindowPlatform::draw_picture() {
    // A held flash shows the same picture frame after frame: drawn once.
    uint64_t now = monotonic_now_us();
    bool cue = answer_cue_shows(now);
    if (cue != shown_cue) picture.mark_stale();
    shown_cue = cue;
    if (picture.redraw(now)) {
        if (cue) draw_answer_cue(picture.pixels());
        SDL_UpdateTexture(texture, nullptr, picture.pixels(), window_picture_width * sizeof(uint32_t));
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    PictureRect place = letterbox(width, height);
    SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_SetTextureScaleMode(texture, place.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
}

uint64_t WindowPlatform::show_frame() {
    draw_picture();
    if (paced_by_clock) {
        last_frame_us = next_paced_frame_us(monotonic_now_us(), last_frame_us, timeline.refresh_period_us());
        sleep_until_us(last_frame_us);
        SDL_RenderPresent(renderer);
        return last_frame_us;
    }
    SDL_RenderPresent(renderer);
    last_frame_us = monotonic_now_us();
    return last_frame_us;
}

void WindowPlatform::present(const CellGrid& cells, const CursorState& cursor) {
    if (!picture.take(cells, cursor)) {
        refresh_blink();
        return;  // the polling loops call this a thousand times a second
    }
    timeline.show_changed_grid();
}

// Blinking cells, the cursor and the answer cue change on their own: redrawn
// when their phase has moved on since the last frame.
void WindowPlatform::refresh_blink() {
    if (answer_cue_shows(monotonic_now_us()) != shown_cue) {
        show_frame();
        return;
    }
    if (picture.blink_moved(monotonic_now_us())) show_frame();
}

// Without a sound device the wrong answer's low tone shows as a red frame and
// the right answer's stays silent, as the terminal rings its bell for the
// one and not the other: the tones mean the same whichever is missing.
void WindowPlatform::tone_on(unsigned hz) {
    constexpr unsigned lowest_silent_hz = 300;  // the wrong answer's tone is 100 Hz, the right one's 600 Hz
    if (tone->start(hz) || hz >= lowest_silent_hz) return;
    answer_cue_until_us = monotonic_now_us() + answer_cue_us;
    show_frame();
}

// ---- events -------------------------------------------------------------------------

void WindowPlatform::handle_events(bool may_throw) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_asked = true;
        if (event.type == SDL_KEYDOWN) take_key(event.key.keysym);
        if (event.type == SDL_TEXTINPUT) take_text(event.text.text);
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            show_frame();
    }
    if (pending_signal) {
        quit_asked = true;
        quit_signal = pending_signal;
        pending_signal = 0;
    }
    if (may_throw && quit_asked) {
        quit_asked = false;
        signal_that_ended = quit_signal;
        throw QuitRequest{};
    }
}

void WindowPlatform::take_key(const SDL_Keysym& key) {
    if (is_full_screen_toggle(key)) {
        toggle_full_screen();
        return;
    }
    if (is_interrupt_key(key)) {
        quit_asked = true;
        quit_signal = SIGINT;
        return;
    }
    if (key_types_text(key)) return;  // its character comes as text input
    if (std::optional<KeyCode> code = window_key(key)) queue_key(*code, (key.mod & KMOD_SHIFT) != 0);
}

// Text typed with Ctrl, the left Alt or the system key is a shortcut the
// program has no use for, as their key events are; AltGr types characters.
void WindowPlatform::take_text(const char* utf8) {
    SDL_Keymod mod = SDL_GetModState();
    if (mod & (KMOD_CTRL | KMOD_LALT | KMOD_GUI)) return;
    for (KeyCode code : text_input_keys(utf8)) queue_key(code, (mod & KMOD_SHIFT) != 0);
}

void WindowPlatform::queue_key(KeyCode code, bool shift) {
    if (key_log) std::fprintf(stderr, "key scan 0x%02X char 0x%02X\n", code.scan, code.ch);
    keys.push_back({code, shift});
}

// The full screen is a borderless window over the whole display rather than
// the window system's full-screen state: that state is the window manager's
// to grant, and without one the window keeps its size while SDL takes it for
// the display's, so the picture was drawn for a size it did not have. A
// window placed and sized by the program has the size it was given.
void WindowPlatform::toggle_full_screen() {
    full_screen = !full_screen;
    if (full_screen) {
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) {
            full_screen = false;
            return;
        }
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
    show_frame();
}

bool WindowPlatform::key_waiting() {
    handle_events(true);
    return !keys.empty();
}

KeyCode WindowPlatform::next_key() {
    break_wait_chain(wait_chain);
    for (;;) {
        handle_events(true);
        if (!keys.empty()) break;
        refresh_blink();
        uint64_t now = monotonic_now_us();
        uint64_t wake = next_blink_change_us(now);
        if (shown_cue) wake = std::min(wake, answer_cue_until_us);
        SDL_WaitEventTimeout(nullptr, static_cast<int>((wake - now + 999) / 1000));
    }
    QueuedKey key = keys.front();
    keys.pop_front();
    last_shift = key.shift;
    return key.key;
}

// ---- time -------------------------------------------------------------------------------

// Sleeps until the deadline, answering the window system meanwhile.
void WindowPlatform::wait_until(uint64_t deadline_us) {
    for (;;) {
        handle_events(true);
        if (shown_cue) refresh_blink();
        uint64_t now = monotonic_now_us();
        if (now >= deadline_us) return;
        // Events only wake a wait to a millisecond; the last stretch is slept
        // to the microsecond.
        if (deadline_us - now < 2'000) {
            sleep_until_us(deadline_us);
            continue;
        }
        SDL_WaitEventTimeout(nullptr, static_cast<int>((deadline_us - now) / 1000 - 1));
    }
}

void WindowPlatform::wait_ms(unsigned ms) {
    handle_events(true);
    if (auto until = frame_paced_wait_until(timeline, wait_chain, monotonic_now_us(), ms)) wait_until(*until);
}

void WindowPlatform::wait_frame() {
    handle_events(true);
    timeline.wait_frame();
    chain_wait_until(wait_chain, monotonic_now_us());
}
}  // namespace

std::unique_ptr<Platform> open_window_platform(std::string& error) {
    auto backend = std::make_unique<WindowPlatform>();
    if (!backend->start(error)) return nullptr;
    return backend;
}

int window_ending_signal() { return signal_that_ended; }

const std::vector<FlashRecord>& window_flashes(Platform& window) {
    return static_cast<WindowPlatform&>(window).timeline.flashes;
}
