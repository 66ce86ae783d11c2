#!/usr/bin/env python3
"""Makes the window backend's 8 x 16 font from a Linux console font.

Every code-page-437 character is looked up by its code point (the table in
encoding/cp437.cpp, so the window shows exactly the glyphs the terminal
backend asks its terminal for) in the console font's Unicode map.

    make_window_font.py OUT.cpp                 the font as C++ source
    make_window_font.py --reference OUT.ppm     a reference picture of the
                                                 glyph grid (see below)
"""
import gzip
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FONT_DIR = "/usr/share/consolefonts"
# Searched in this order. No single console font has every code-page-437
# glyph: Uni2 lacks the symbols of the control codes, FullGreek has those but
# lacks a few accented letters. Both are drawn from the same VGA font.
FONTS = ["Uni2-VGA16.psf.gz", "FullGreek-VGA16.psf.gz"]
# Neither has the pointers U+25BA and U+25C4; FullGreek's triangles are the
# same shapes under the code points U+25B6 and U+25C0.
STAND_INS = {0x25BA: ("FullGreek-VGA16.psf.gz", 0x25B6), 0x25C4: ("FullGreek-VGA16.psf.gz", 0x25C0)}
CP437_TABLE = os.path.join(ROOT, "encoding", "cp437.cpp")

LICENCE = """\
// The glyphs come from the console fonts Uni2-VGA16 and FullGreek-VGA16 of
// Debian's console-setup-linux package. The package states that its console
// fonts are public domain by nature; they are made from the BDF font
// u_vga16.bdf, whose licence follows:
//
//   Copyright (c) 2000, 2001 by Dmitry Bolkhovityanov.  All Rights Reserved.
//
//   Permission is hereby granted, free of charge, to any person obtaining a
//   copy of this software and associated documentation files (the
//   "Software"), to deal in the Software without restriction, including
//   without limitation the rights to use, copy, modify, merge, publish,
//   distribute, sublicense, and/or sell copies of the Software, and to permit
//   persons to whom the Software is furnished to do so, subject to the
//   following conditions:
//
//   The above copyright notice and this permission notice shall be included
//   in all copies or substantial portions of the Software.
//
//   THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS
//   OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF
//   MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.
//   IN NO EVENT SHALL THE XFREE86 PROJECT BE LIABLE FOR ANY CLAIM, DAMAGES OR
//   OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE,
//   ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR
//   OTHER DEALINGS IN THE SOFTWARE.
//
//   Except as contained in this notice, the name of Dmitry Bolkhovityanov
//   shall not be used in advertising or otherwise to promote the sale, use
//   or other dealings in this Software without prior written authorization
//   from the Dmitry Bolkhovityanov.
"""

# The reference picture is the window's 640 x 400 picture of a grid that holds
# all 256 characters as 16 x 16 blocks, one block in each of these attributes
# side by side in the top 16 rows, blinking ones shown in their visible
# phase; the other rows are blank. Drawn straight from the console font.
REFERENCE_ATTRS = [0x07, 0x1F, 0x4E, 0xF0, 0x8A]
PICTURE_WIDTH, PICTURE_HEIGHT = 640, 400
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]


def cp437_code_points():
    text = open(CP437_TABLE, encoding="utf-8").read()
    body = re.search(r"glyphs\[256\]\s*=\s*\{(.*?)\};", text, re.S).group(1)
    body = re.sub(r"//[^\n]*", "", body)
    points = [int(x, 16) for x in re.findall(r"0x([0-9A-Fa-f]+)", body)]
    if len(points) != 256:
        sys.exit("make_window_font: the code-page-437 table has %d entries" % len(points))
    return points


def read_psf(path):
    """Returns (glyph bitmaps, {code point: glyph index}) of a PSF1 or PSF2 font."""
    data = gzip.open(path).read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        table = data[4 + count * height:]
        return glyphs, height, psf1_map(table, count) if mode & 2 else {}
    sys.exit("make_window_font: %s is not a PSF1 font" % path)


def psf1_map(table, count):
    unicode_map = {}
    at = 0
    for glyph in range(count):
        while at + 1 < len(table):
            value = table[at] | table[at + 1] << 8
            at += 2
            if value == 0xFFFF:
                break
            if value == 0xFFFE:  # a sequence follows: not a single code point
                continue
            unicode_map.setdefault(value, glyph)
    return unicode_map


def glyph_of(fonts, point):
    for name in FONTS:
        glyphs, unicode_map = fonts[name]
        if point in unicode_map:
            return glyphs[unicode_map[point]]
    if point in STAND_INS:
        name, stand_in = STAND_INS[point]
        glyphs, unicode_map = fonts[name]
        if stand_in in unicode_map:
            return glyphs[unicode_map[stand_in]]
    return None


def cp437_glyphs():
    fonts = {}
    for name in FONTS:
        glyphs, height, unicode_map = read_psf(os.path.join(FONT_DIR, name))
        if height != 16:
            sys.exit("make_window_font: %s is not 16 pixels high" % name)
        fonts[name] = (glyphs, unicode_map)
    rows = []
    for code, point in enumerate(cp437_code_points()):
        bits = glyph_of(fonts, point)
        if bits is None:
            sys.exit("make_window_font: no font has a glyph for U+%04X (code %02X)" % (point, code))
        rows.append(bits)
    return rows


def write_source(path, rows):
    out = ["// Made by tools/make_window_font.py: do not edit.", "//", LICENCE.rstrip("\n"), "",
           '#include "platform/window/window_font.h"', "",
           "const uint8_t window_font[256][window_font_height] = {"]
    for code, bits in enumerate(rows):
        out.append("    {" + ", ".join("0x%02X" % b for b in bits) + "},  // %02X" % code)
    out.append("};")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def write_reference(path, rows):
    width, height = PICTURE_WIDTH, PICTURE_HEIGHT
    pixels = bytearray(width * height * 3)
    for block, attr in enumerate(REFERENCE_ATTRS):
        fore, back = PALETTE[attr & 0x0F], PALETTE[(attr >> 4) & 0x07]
        for code in range(256):
            left, top = block * 128 + (code % 16) * 8, (code // 16) * 16
            for y in range(16):
                for x in range(8):
                    lit = rows[code][y] & (0x80 >> x)
                    at = ((top + y) * width + left + x) * 3
                    pixels[at:at + 3] = bytes(fore if lit else back)
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height) + bytes(pixels))


def main(argv):
    rows = cp437_glyphs()
    if len(argv) == 3 and argv[1] == "--reference":
        write_reference(argv[2], rows)
    elif len(argv) == 2:
        write_source(argv[1], rows)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
