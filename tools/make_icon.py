#!/usr/bin/env python3
"""Draws Lorivane's icon: an open book with speed lines, in the title
screen's colours (the PC's blue, white pages, yellow lines).

The icon is a list of filled shapes on a 256-unit square. The same list is
written as SVG and drawn as PNG (anti-aliased by measuring how much of each
pixel every shape covers), so the scalable and the fixed sizes agree. The
PNGs are written with zlib and struct alone, so no converter is needed.

    make_icon.py                 writes every file below into the tree
    make_icon.py OUT             writes the one file OUT's name names
                                 (lorivane.svg, lorivane-48.png,
                                 lorivane-128.png, lorivane-256.png,
                                 window_icon_data.cpp)
"""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
ICON_DIR = os.path.join(ROOT, "packaging", "icons")
WINDOW_ICON_SOURCE = os.path.join(ROOT, "platform", "window", "window_icon_data.cpp")
PNG_SIZES = (48, 128, 256)
WINDOW_ICON_SIZE = 48  # the size window_icon.h declares
CANVAS = 256

# The PC colours the title screen uses (platform/window/window_render.cpp).
BLUE = "#0000AA"
BRIGHT_CYAN = "#55FFFF"
WHITE = "#FFFFFF"
YELLOW = "#FFFF55"


def rounded_rect(x0, y0, x1, y1, radius, segments=16):
    """The outline of a rectangle with round corners, as a polygon."""
    corners = ((x1 - radius, y0 + radius, -90), (x1 - radius, y1 - radius, 0),
               (x0 + radius, y1 - radius, 90), (x0 + radius, y0 + radius, 180))
    points = []
    for cx, cy, start in corners:
        for i in range(segments + 1):
            angle = math.radians(start + 90 * i / segments)
            points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def slanted_bar(x0, x1, top_at, thickness):
    """A bar of the given thickness whose top edge follows top_at(x)."""
    return [(x0, top_at(x0)), (x1, top_at(x1)), (x1, top_at(x1) + thickness), (x0, top_at(x0) + thickness)]


def page_lines(outer_x, spine_x, top_y, spine_top_y):
    """Three lines of text parallel to a page's top edge, the last short."""
    slope = (spine_top_y - top_y) / (spine_x - outer_x)
    margin_left, margin_right = min(outer_x, spine_x) + 10, max(outer_x, spine_x) - 10
    lines = []
    for row, length in ((26, 1.0), (52, 1.0), (78, 0.6)):
        end = margin_left + (margin_right - margin_left) * length
        lines.append(slanted_bar(margin_left, end, lambda x, r=row: top_y + r + slope * (x - outer_x), 11))
    return lines


def icon_shapes():
    """(colour, polygon) pairs, back to front."""
    shapes = [
        (BRIGHT_CYAN, rounded_rect(8, 8, 248, 248, 44)),
        (BLUE, rounded_rect(18, 18, 238, 238, 34)),
        # The cover shows below and beside the pages.
        (YELLOW, [(80, 92), (156, 108), (232, 92), (232, 200), (156, 216), (80, 200)]),
        (WHITE, [(88, 72), (152, 88), (152, 204), (88, 188)]),
        (WHITE, [(160, 88), (224, 72), (224, 188), (160, 204)]),
    ]
    shapes += [(BLUE, line) for line in page_lines(88, 152, 72, 88)]
    shapes += [(BLUE, line) for line in page_lines(224, 160, 72, 88)]
    # Speed lines trailing the book.
    for x0, y in ((30, 100), (16, 134), (38, 168)):
        shapes.append((YELLOW, rounded_rect(x0, y, 70, y + 16, 8, segments=6)))
    return shapes


# ---- SVG -------------------------------------------------------------------------

def number(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def svg_text():
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- Lorivane's icon, drawn by tools/make_icon.py; under the project's licence. -->",
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{CANVAS}" height="{CANVAS}" viewBox="0 0 {CANVAS} {CANVAS}">',
    ]
    for colour, polygon in icon_shapes():
        points = " ".join(f"{number(x)},{number(y)}" for x, y in polygon)
        lines.append(f'  <polygon fill="{colour}" points="{points}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


# ---- drawing ------------------------------------------------------------------------

SUBROWS = 5  # scan lines a pixel row is sampled at; across a row, coverage is exact


def coverage(polygon, size):
    """How much of each pixel (0 to 1) the polygon covers, even-odd filled."""
    scale = size / CANVAS
    points = [(x * scale, y * scale) for x, y in polygon]
    edges = list(zip(points, points[1:] + points[:1]))
    cover = [[0.0] * size for _ in range(size)]
    for sub in range(size * SUBROWS):
        y = (sub + 0.5) / SUBROWS
        crossings = sorted(x0 + (y - y0) * (x1 - x0) / (y1 - y0)
                           for (x0, y0), (x1, y1) in edges if (y0 <= y) != (y1 <= y))
        row = cover[sub // SUBROWS]
        for left, right in zip(crossings[0::2], crossings[1::2]):
            add_span(row, max(left, 0.0), min(right, float(size)), 1.0 / SUBROWS)
    return cover


def add_span(row, left, right, weight):
    """Adds weight times the part of each pixel that [left, right) covers."""
    if right <= left:
        return
    first, last = int(left), min(int(math.ceil(right)), len(row))
    for x in range(first, last):
        row[x] += weight * (min(right, x + 1) - max(left, x))


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def draw(size):
    """The icon as rows of (r, g, b, a) floats, 0 to 255, alpha not multiplied in."""
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for colour, polygon in icon_shapes():
        r, g, b = rgb(colour)
        for y, row in enumerate(coverage(polygon, size)):
            for x, amount in enumerate(row):
                if amount > 0:
                    pixels[y][x] = over((r, g, b, 255 * min(amount, 1.0)), pixels[y][x])
    return pixels


def over(top, below):
    """top composited over below (straight alpha)."""
    ta, ba = top[3] / 255, below[3] / 255
    alpha = ta + ba * (1 - ta)
    if alpha == 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = [(top[i] * ta + below[i] * ba * (1 - ta)) / alpha for i in range(3)]
    return (mix[0], mix[1], mix[2], alpha * 255)


def bytes_of(pixel):
    return tuple(int(round(v)) for v in pixel)


def png_bytes(size):
    raw = b"".join(b"\0" + b"".join(bytes(bytes_of(p)) for p in row) for row in draw(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA, not interlaced
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def window_icon_source():
    values = []
    for row in draw(WINDOW_ICON_SIZE):
        for pixel in row:
            r, g, b, a = bytes_of(pixel)
            values.append(f"0x{a:02X}{r:02X}{g:02X}{b:02X}")
    body = ",\n".join("    " + ", ".join(values[i:i + 8]) for i in range(0, len(values), 8))
    return ("// Made by tools/make_icon.py from the icon's shapes: do not edit.\n"
            '#include "platform/window/window_icon.h"\n\n'
            "// clang-format off\n"
            "const uint32_t window_icon_argb[window_icon_size * window_icon_size] = {\n"
            f"{body},\n}};\n"
            "// clang-format on\n")


# ---- files ---------------------------------------------------------------------------

def make(name):
    """The contents of the file called name."""
    if name == "lorivane.svg":
        return svg_text().encode()
    if name == "window_icon_data.cpp":
        return window_icon_source().encode()
    for size in PNG_SIZES:
        if name == f"lorivane-{size}.png":
            return png_bytes(size)
    raise SystemExit(f"make_icon.py: no file called {name}")


def write(path):
    with open(path, "wb") as out:
        out.write(make(os.path.basename(path)))


def main(args):
    if args:
        for path in args:
            write(path)
        return
    os.makedirs(ICON_DIR, exist_ok=True)
    write(os.path.join(ICON_DIR, "lorivane.svg"))
    for size in PNG_SIZES:
        write(os.path.join(ICON_DIR, f"lorivane-{size}.png"))
    write(WINDOW_ICON_SOURCE)


if __name__ == "__main__":
    main(sys.argv[1:])
