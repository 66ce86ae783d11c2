#!/usr/bin/env python3
"""Makes the title image data/LORIVANE.SCN from its readable source.

The source is three files in tools/title/: picture.txt, 25 lines of 80
characters drawn with the glyphs of code page 437 (in UTF-8); colours.txt,
25 lines of 80 letters that give each cell's colour; legend.txt, which says
what attribute each letter stands for. The image is a 7-byte header and then
the 80 x 25 cells as (character, attribute) byte pairs, row by row.

Usage: tools/make_title_image.py [output]   (default: data/LORIVANE.SCN)
"""
import pathlib
import sys

COLUMNS, ROWS = 80, 25
HEADER = b"LVTITLE"  # seven bytes the program never reads
HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE / "title"


def read_grid(name):
    lines = (SOURCE / name).read_text(encoding="utf-8").splitlines()
    if len(lines) != ROWS or any(len(line) != COLUMNS for line in lines):
        sys.exit(f"{name}: needs {ROWS} lines of {COLUMNS} characters")
    return lines


def read_legend():
    legend = {}
    for line in (SOURCE / "legend.txt").read_text(encoding="utf-8").splitlines():
        if line.startswith("#") or not line.strip():
            continue
        letter, attribute = line[0], line[2:4]
        legend[letter] = int(attribute, 16)
    return legend


def make_image():
    picture, colours, legend = read_grid("picture.txt"), read_grid("colours.txt"), read_legend()
    image = bytearray(HEADER)
    for row in range(ROWS):
        for column in range(COLUMNS):
            glyph, letter = picture[row][column], colours[row][column]
            if letter not in legend:
                sys.exit(f"colours.txt row {row + 1} column {column + 1}: no legend entry for {letter!r}")
            image += glyph.encode("cp437") + bytes([legend[letter]])
    return bytes(image)


def main():
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE.parent / "data" / "LORIVANE.SCN"
    output.write_bytes(make_image())


if __name__ == "__main__":
    main()
