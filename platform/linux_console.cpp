/*
 * Linux console helpers built on ioctl: detect a virtual console, read the Shift keys and drive
 * the PC speaker; elsewhere each returns false.
 */
#include "platform/linux_console.h"

#include <sys/ioctl.h>

#if defined(__linux__)
#include <linux/kd.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#endif

namespace {
#if defined(__linux__)
bool shift_state(int fd, unsigned char& state) {
    // TIOCLINUX reads its subcommand from the first byte, and the kernel writes the shift state
    // back into that byte.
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
    // hz 0 gives divisor 0, silencing the speaker; 440 Hz gives 1193182/440 = 2711.
    return ioctl(fd, KIOCSOUND, divisor) == 0;
#else
    (void)fd;
    (void)hz;
    return false;
#endif
}
