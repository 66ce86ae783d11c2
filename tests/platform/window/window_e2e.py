#!/usr/bin/env python3
"""The window backend end to end: lorivane --window NT under Xvfb, keys from
xdotool, the window read back from screenshots cell by cell; a German layout
(setxkbmap de), Ctrl-C and SIGINT, the full screen without a window manager.

    window_e2e.py LORIVANE

Exits 77 (skipped) when Xvfb, xdotool, setxkbmap or ImageMagick's import is
missing or Xvfb cannot start."""
import signal
import os
import re
import select
import shutil
import subprocess
import sys
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
CYAN, BLUE, BLACK = (0x00, 0xAA, 0xAA), (0x00, 0x00, 0xAA), (0x00, 0x00, 0x00)
# The main menu box (black lines on cyan): its top-left corner at column 28, row 6; the highlight
# bar starts at column 30 on the row of the first item (row 8).
BOX_CORNER = (28, 6)
BOX_INSIDE = (29, 7)
OUTSIDE_BOX = (27, 7)
FIRST_ITEM_BAR, SECOND_ITEM_BAR = (30, 8), (30, 9)


def skip(why):
    print("window_e2e skipped: " + why)
    sys.exit(SKIP)


def start_xvfb():
    """Xvfb on a display number of its own choosing; it writes the number to
    the pipe once it accepts clients. It keeps its state (a keyboard layout
    set before the program starts) when its last client leaves."""
    read_end, write_end = os.pipe()
    try:
        server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24",
                                   "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        os.close(write_end)
    number = b""
    while select.select([read_end], [], [], 10)[0]:
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
        if number.endswith(b"\n"):
            break
    os.close(read_end)
    if not number.strip().isdigit():
        server.kill()
        server.wait()
        skip("Xvfb could not start")
    return server, ":" + number.decode().strip()


class Screen:
    def __init__(self, display, window_id):
        self.env = dict(os.environ, DISPLAY=display)
        self.window_id = window_id

    def run(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, check=True).stdout

    def key(self, name):
        self.run("xdotool", "key", "--window", self.window_id, name)

    def grab(self):
        """The window's picture as (scale, left, top, pixels of the root)."""
        geometry = dict(line.split("=") for line in
                        self.run("xdotool", "getwindowgeometry", "--shell", self.window_id).decode().split())
        x, y, w, h = (int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        data = self.run("import", "-window", "root", "-depth", "8", "ppm:-")
        # "P6", width, height, 255, one whitespace byte, then the pixels.
        fields = data.split(maxsplit=3)
        width = int(fields[1])
        pixels = fields[3][fields[3].index(b"255") + 4:]
        # Whole multiples, or scaled down to fit a window smaller than the picture.
        scale = min(w / 640, h / 400)
        if scale >= 1:
            scale = min(w // 640, h // 400)
        left, top = x + int((w - 640 * scale) // 2), y + int((h - 400 * scale) // 2)
        return scale, left, top, width, pixels

    def cell_colours(self, shot, column, row):
        scale, left, top, width, pixels = shot
        colours = set()
        for py in range(16):
            for px in range(8):
                sx = left + ((column - 1) * 8 + px) * scale
                sy = top + ((row - 1) * 16 + py) * scale
                at = (sy * width + sx) * 3
                colours.add(tuple(pixels[at:at + 3]))
        return colours

    def cell_centre(self, shot, column, row):
        """The colour at the middle of a cell: scaled down smoothly, the
        cell's edges blend with its neighbours."""
        scale, left, top, width, pixels = shot
        sx = left + int(((column - 1) * 8 + 4) * scale)
        sy = top + int(((row - 1) * 16 + 8) * scale)
        at = (sy * width + sx) * 3
        return tuple(pixels[at:at + 3])

    def press_and_settle(self, name, seconds=30):
        """Presses a key and waits until the picture has changed and then
        held still: a key pressed before the next dialog reads the keyboard
        is dropped, and a loaded machine may take seconds to get there."""
        before = self.grab()[4]
        self.key(name)
        give_up = time.time() + seconds
        shown, still = before, 0
        while time.time() < give_up:
            time.sleep(0.3)
            latest = self.grab()[4]
            still = still + 1 if latest != before and latest == shown else 0
            if still == 2:  # longer than a flash
                return
            shown = latest
        sys.exit("window_e2e: the picture did not settle after " + name)

    def wait_for(self, what, test, seconds=15):
        give_up = time.time() + seconds
        while time.time() < give_up:
            shot = self.grab()
            if test(shot):
                return shot
            time.sleep(0.2)
        sys.exit("window_e2e: " + what + " did not show")


def find_window(display, program):
    env = dict(os.environ, DISPLAY=display)
    give_up = time.time() + 15
    while time.time() < give_up:
        if program.poll() is not None:
            sys.exit("window_e2e: lorivane ended with status %d before its window showed" % program.returncode)
        found = subprocess.run(["xdotool", "search", "--name", "^Lorivane$"], env=env, capture_output=True)
        ids = found.stdout.decode().split()
        if ids:
            return ids[0]
        time.sleep(0.2)
    sys.exit("window_e2e: no window titled Lorivane")


def window_env(display, **more):
    # The software renderer: Xvfb has no GPU, and the GL emulation's
    # threads trip the leak checker of a sanitizer build.
    return dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software",
                LSAN_OPTIONS="suppressions=" + os.path.join(HERE, "window_lsan.supp"), **more)


def menu_shown(screen, shot):
    return (screen.cell_colours(shot, *BOX_INSIDE) == {CYAN}
            and screen.cell_colours(shot, *BOX_CORNER) == {CYAN, BLACK}
            and CYAN not in screen.cell_colours(shot, *OUTSIDE_BOX)
            and screen.cell_colours(shot, *FIRST_ITEM_BAR) == {BLUE})


def start_program(program_path, display, **env):
    """lorivane --window NT, its window found and its main menu on screen."""
    program = subprocess.Popen([program_path, "--window", "NT"], env=window_env(display, **env),
                               stderr=subprocess.PIPE)
    screen = Screen(display, find_window(display, program))
    screen.wait_for("the main menu box", lambda shot: menu_shown(screen, shot))
    return program, screen


def ended_status(program, what):
    try:
        return program.wait(timeout=15)
    except subprocess.TimeoutExpired:
        sys.exit("window_e2e: " + what + " did not end the program")


def check(program_path):
    server, display = start_xvfb()
    program = None
    try:
        program, screen = start_program(program_path, display, LORIVANE_FLASH_LOG="1")

        screen.key("Down")
        screen.wait_for("the highlight on the second item", lambda shot:
                        screen.cell_colours(shot, *FIRST_ITEM_BAR) == {CYAN}
                        and screen.cell_colours(shot, *SECOND_ITEM_BAR) == {BLUE})

        # The recognition drill: its help, level 1, one flash; then Esc back
        # to the level question, to the menu, to the quit question, and Y.
        # Keys typed before a dialog shows are dropped: each waits for the
        # screen it leads to.
        for key in ("Return", "space", "1", "space", "Escape", "Escape", "Escape"):
            screen.press_and_settle(key)
        screen.key("y")
        status = ended_status(program, "Esc and Y")
        log = program.stderr.read().decode().splitlines()
        if status != 0:
            sys.exit("window_e2e: lorivane ended with status %d: %r" % (status, log))
        check_flash_log(log)
        print("window_e2e: menu box, highlight move, a flash and Esc Y all as expected")
        print("\n".join(line for line in log if "flash asked" in line))
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()


def check_flash_log(lines):
    """One line for the one flash, its frames the asked time in refreshes."""
    flashes = [line for line in lines if "flash asked" in line]
    if len(flashes) != 1:
        sys.exit("window_e2e: expected one flash log line, got %r" % lines)
    found = re.search(r"asked (\d+) ms, refresh ([\d.]+) ms, (\d+) frames, measured ([\d.]+) ms", flashes[0])
    if not found:
        sys.exit("window_e2e: flash log line %r" % flashes[0])
    asked, refresh, frames = int(found[1]), float(found[2]), int(found[3])
    if frames != max(1, round(asked / refresh)):
        sys.exit("window_e2e: %d frames for %d ms at %.3f ms a refresh" % (frames, asked, refresh))


def check_other_layout_and_interrupts(program_path):
    """Under a German layout the characters are the layout's (Shift+7 types
    "/"), keys without one still come as keys; Ctrl-C in the window and
    SIGINT from outside end it with status 130, as in a terminal."""
    server, display = start_xvfb()
    program = None
    try:
        subprocess.run(["setxkbmap", "-display", display, "de"], check=True)
        program, screen = start_program(program_path, display, LORIVANE_KEY_LOG="1")
        for key in ("shift+7", "shift+8", "shift+0", "shift+period", "Up"):
            screen.key(key)
            time.sleep(0.3)
        screen.key("ctrl+c")
        status = ended_status(program, "Ctrl-C in the window")
        typed = re.findall(r"key scan 0x(..) char 0x(..)", program.stderr.read().decode())
        expected = [("35", "2F"), ("0A", "28"), ("0D", "3D"), ("27", "3A"), ("48", "00")]
        if status != 130 or [(s.upper(), c.upper()) for s, c in typed] != expected:
            sys.exit("window_e2e: German layout and Ctrl-C: status %d, keys %r" % (status, typed))

        program, screen = start_program(program_path, display)
        program.send_signal(signal.SIGINT)
        status = ended_status(program, "SIGINT")
        if status != 130:
            sys.exit("window_e2e: SIGINT: status %d: %r" % (status, program.stderr.read().decode()))
        print("window_e2e: German layout, Ctrl-C and SIGINT as expected")
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()


def check_full_screen_without_window_manager(program_path):
    """With no window manager to obey the full-screen request, the picture
    follows the window's real size: the whole menu box shows, centred, after
    Alt-Enter and after Alt-Enter again; a window smaller than the picture
    shows it whole, scaled down."""
    server, display = start_xvfb()
    program = None
    try:
        program, screen = start_program(program_path, display)
        for round_ in ("full screen", "back"):
            screen.key("alt+Return")
            screen.wait_for("the menu box after Alt-Enter (" + round_ + ")", lambda shot: menu_shown(screen, shot))
        screen.run("xdotool", "windowsize", screen.window_id, "320", "200")
        screen.wait_for("the whole picture at half size", lambda shot:
                        screen.cell_centre(shot, *BOX_INSIDE) == CYAN
                        and screen.cell_centre(shot, *OUTSIDE_BOX) != CYAN
                        and screen.cell_centre(shot, 79, 24) != CYAN
                        and screen.cell_centre(shot, *FIRST_ITEM_BAR) == BLUE)
        print("window_e2e: full screen without a window manager and a small window as expected")
    finally:
        if program and program.poll() is None:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()


def check_no_display(program_path):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    ended = subprocess.run([program_path, "--window", "NT"], env=env, capture_output=True, timeout=30)
    lines = ended.stderr.decode().splitlines()
    if ended.returncode != 2 or len(lines) != 1 or "no display: set DISPLAY or WAYLAND_DISPLAY" not in lines[0]:
        sys.exit("window_e2e: without a display: status %d, stderr %r" % (ended.returncode, lines))


def main():
    check_no_display(sys.argv[1])
    for tool in ("Xvfb", "xdotool", "import", "setxkbmap"):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    check(sys.argv[1])
    check_other_layout_and_interrupts(sys.argv[1])
    check_full_screen_without_window_manager(sys.argv[1])


if __name__ == "__main__":
    main()
