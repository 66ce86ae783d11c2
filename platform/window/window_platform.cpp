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
#include "platform/window/window_keys.h"
#include "platform/window/window_render.h"
#include "platform/window/window_tone.h"

namespace {
const char* const window_title = "Lorivane";

// SDL would turn SIGINT and SIGTERM into a close of the window, and the
// program would end with status 0. Ours record the signal instead, so the
// window program ends with 128 + the signal, as the terminal program does.
volatile sig_atomic_t quit_signal = 0;
int signal_that_ended = 0;

void on_quit_signal(int sig) { quit_signal = sig; }

void take_quit_signals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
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
    void tone_on(unsigned hz) override { tone->start(hz); }
    void tone_off() override { tone->stop(); }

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
    void toggle_full_screen();
    void wait_until(uint64_t deadline_us);
    void refresh_blink();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<uint32_t> picture = std::vector<uint32_t>(window_picture_width * window_picture_height);
    std::unique_ptr<WindowTone> tone;
    bool monochrome = false;
    bool full_screen = false;
    bool flash_log = false;

    CellGrid last_cells{};
    CursorState last_cursor;
    bool have_last = false;
    bool has_blink = false;
    BlinkPhase shown_phase;
    bool picture_stale = true;

    // Without a refresh to wait on (some drivers ignore vsync), frames are
    // paced by the clock on a grid of the refresh period.
    bool paced_by_clock = false;
    uint64_t last_frame_us = 0;

    std::deque<QueuedKey> keys;
    bool last_shift = false;
    bool quit_asked = false;
    WaitChain wait_chain;
};

// ---- opening and closing ------------------------------------------------------

bool WindowPlatform::start(std::string& error) {
    if (!open_display(error) || !open_window(error)) return false;
    monochrome = env_set("NO_COLOR");
    flash_log = env_is("LORIVANE_FLASH_LOG", "1");
    timeline.on_flash = [this](const FlashRecord& flash) {
        if (flash_log) std::fprintf(stderr, "%s\n", flash_log_line(flash).c_str());
    };
    tone = std::make_unique<WindowTone>();
    measure_refresh();
    return true;
}

bool WindowPlatform::open_display(std::string& error) {
    take_quit_signals();
    // Only the display the session names is tried: the others would print
    // their complaints under our one-line message.
    if (!env_set("SDL_VIDEODRIVER") && !env_set("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, env_set("DISPLAY") ? "x11" : "kmsdrm");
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
    return true;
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
    BlinkPhase phase = blink_phase(monotonic_now_us());
    if (picture_stale || phase != shown_phase) {
        shown_phase = phase;
        render_grid(last_cells, last_cursor, shown_phase, picture.data());
        SDL_UpdateTexture(texture, nullptr, picture.data(), window_picture_width * sizeof(uint32_t));
        picture_stale = false;
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    PictureRect place = letterbox(width, height);
    SDL_Rect target{place.x, place.y, place.width, place.height};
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
    if (have_last && cursor == last_cursor && std::memcmp(cells, last_cells, sizeof last_cells) == 0) {
        refresh_blink();
        return;  // the polling loops call this a thousand times a second
    }
    std::memcpy(last_cells, cells, sizeof last_cells);
    last_cursor = cursor;
    have_last = true;
    picture_stale = true;
    has_blink = std::any_of(&cells[0][0], &cells[0][0] + grid_rows * grid_columns,
                            [](const Cell& c) { return (c.attr & 0x80) != 0; });
    timeline.show_changed_grid();
}

// Blinking cells and the cursor change on their own: redrawn when their phase
// has moved on since the last frame.
void WindowPlatform::refresh_blink() {
    if (!has_blink && last_cursor.shape == CursorShape::hidden) return;
    BlinkPhase now = blink_phase(monotonic_now_us());
    bool changed = (has_blink && now.text_on != shown_phase.text_on) ||
                   (last_cursor.shape != CursorShape::hidden && now.cursor_on != shown_phase.cursor_on);
    if (changed) show_frame();
}

// ---- events -------------------------------------------------------------------------

void WindowPlatform::handle_events(bool may_throw) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit_asked = true;
        if (event.type == SDL_KEYDOWN) take_key(event.key.keysym);
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            show_frame();
    }
    if (may_throw && quit_signal) {
        signal_that_ended = quit_signal;
        quit_asked = true;
    }
    if (may_throw && quit_asked) {
        quit_asked = false;
        throw QuitRequest{};
    }
}

void WindowPlatform::take_key(const SDL_Keysym& key) {
    if (is_full_screen_toggle(key)) {
        toggle_full_screen();
        return;
    }
    if (std::optional<KeyCode> code = window_key(key)) keys.push_back({*code, (key.mod & KMOD_SHIFT) != 0});
}

void WindowPlatform::toggle_full_screen() {
    full_screen = !full_screen;
    SDL_SetWindowFullscreen(window, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
    if (timeline.wait_ms_in_frames(ms)) {
        break_wait_chain(wait_chain);
        return;
    }
    // A present between two waits may block for one refresh: the chain's
    // slack allows that on top.
    auto slack = wait_chain_slack_us + static_cast<uint64_t>(timeline.refresh_period_us());
    wait_until(chain_wait_ms(wait_chain, monotonic_now_us(), ms, slack));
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

const std::vector<FlashRecord>& window_flashes(Platform& window) {
    return static_cast<WindowPlatform&>(window).timeline.flashes;
}

int window_ending_signal() { return signal_that_ended; }
