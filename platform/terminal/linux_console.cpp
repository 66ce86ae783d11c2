/*
 * Linux console helpers built on ioctl: detect a virtual console, read the Shift keys, drive the
 * PC speaker and list the code points the console font covers. Each returns false when the ioctl
 * fails or on systems other than Linux.
 */
#include "platform/terminal/linux_console.h"

#include <sys/ioctl.h>
#include <cerrno>

#include <cstddef>
#include <vector>

#if defined(__linux__)
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#endif

namespace {
#if defined(__linux__)
bool shift_state(int fd, unsigned char& state) {
    char request = TIOCL_GETSHIFTSTATE;
    if (ioctl(fd, TIOCLINUX, &request) != 0) return false;
    state = static_cast<unsigned char>(request);
    return true;
}
#endif
}  // namespace

bool is_linux_console(int fd) {
#if defined(__linux__)
    unsigned char state;
    return shift_state(fd, state);
#else
    (void)fd;
    return false;
#endif
}

bool console_shift_held(int fd) {
#if defined(__linux__)
    unsigned char state = 0;
    constexpr unsigned shift_bits = (1u << KG_SHIFT) | (1u << KG_SHIFTL) | (1u << KG_SHIFTR);
    // Only the three Shift bits are tested, so Ctrl or Alt held alone read false.
    return shift_state(fd, state) && (state & shift_bits) != 0;
#else
    (void)fd;
    return false;
#endif
}

bool console_speaker(int fd, unsigned hz) {
#if defined(__linux__)
    // The speaker's timer runs at the PC's 1.193182 MHz.
    unsigned long divisor = hz ? 1193182ul / hz : 0;
    // hz 0 gives divisor 0, which turns the speaker off; 440 Hz gives 1193182/440 = 2711.
    return ioctl(fd, KIOCSOUND, divisor) == 0;
#else
    (void)fd;
    (void)hz;
    return false;
#endif
}

bool console_font_code_points(int fd, std::set<char32_t>& code_points) {
#if defined(__linux__)
    // A first call with no room learns the map's size (the kernel answers
    // ENOMEM with the count filled in), the second reads it.
    unimapdesc map{0, nullptr};
    if (ioctl(fd, GIO_UNIMAP, &map) != 0 && errno != ENOMEM) return false;
    // A map the kernel reports as empty gives false rather than an empty set.
    if (map.entry_ct == 0) return false;
    std::vector<unipair> pairs(map.entry_ct);
    map.entries = pairs.data();
    if (ioctl(fd, GIO_UNIMAP, &map) != 0) return false;
    // Bounded by both counts so entries beyond the vector are never read; points are added to
    // code_points, keeping what it held.
    for (std::size_t i = 0; i < map.entry_ct && i < pairs.size(); ++i) code_points.insert(pairs[i].unicode);
    return true;
#else
    (void)fd;
    (void)code_points;
    return false;
#endif
}
