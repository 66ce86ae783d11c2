#!/usr/bin/env python3
"""Fails when a product file includes a header from a layer above its own,
a system header that another room owns, or the scripted backend.

The layers, lowest first; a folder may include its own headers and those of
the folders it lists here, nothing else:

  encoding/kernels  <-  encoding  <-  platform (the seam)  <-  platform/files, platform/terminal,
                                         platform/window, platform/scripted,
                                         platform/journal
  platform, platform/files  <-  screen  <-  dialogs  <-  text, requester
            <-  comprehension, recognition, eyescan, progress  <-  app
  encoding, platform/files  <-  importer
  encoding/kernels  <-  text (the loaders call the byte kernels' table)

Rooms nest: a file's layer is the longest folder listed here that its path
starts with, so platform/terminal/ is a layer of its own, not part of
platform/. A folder that includes platform/ sees the seam only.

The build already gives each library only the include paths of the layers it
links (cmake/lorivane_layer.cmake). This check reads the #include lines
themselves, so it also sees headers no target compiles on its own, relative
paths ("../app/shell.h") and siblings that happen to be linked together.

Usage: check_layers.py [ROOT]   (ROOT defaults to the folder above tools/)
Prints one line per broken include and exits 1 when there is any.
"""

import pathlib
import re
import sys

# Each folder and the folders below it that it may include. A new folder gets
# one line here, in the same order as its lorivane_layer() DEPENDS.
SEAM = ["platform", "encoding"]
LAYERS = {
    # The byte kernels: the loops over a text's bytes, one table per
    # instruction set.
    "encoding/kernels": [],
    "encoding": ["encoding/kernels"],
    "platform": [],
    "platform/files": ["encoding"],
    "platform/terminal": SEAM,
    "platform/window": SEAM,
    # The browser's backend draws the window's picture (no SDL there).
    "platform/web": SEAM + ["platform/window"],
    # The training journal's SQLite file, asked for by the user.
    "platform/journal": ["platform"],
    # Tests and benchmarks only: no product layer lists it.
    "platform/scripted": ["platform"],
    "screen": ["platform", "platform/files"],
    "dialogs": ["screen", "platform", "platform/files", "platform/journal"],
    "text": ["dialogs", "screen", "encoding", "encoding/kernels", "platform", "platform/files"],
    "requester": ["dialogs", "screen", "encoding", "platform", "platform/files"],
    "comprehension": ["text", "requester", "dialogs", "screen", "platform", "platform/files", "platform/journal"],
    "recognition": ["text", "requester", "dialogs", "screen", "platform", "platform/files", "platform/journal"],
    "eyescan": ["text", "requester", "dialogs", "screen", "platform", "platform/files", "platform/journal"],
    # The progress screens stand beside the exercises and read the journal,
    # never an exercise.
    "progress": ["dialogs", "screen", "encoding", "platform", "platform/files", "platform/journal"],
    # The program's entry points choose a backend: the only code above the
    # platform that names one.
    "app": ["comprehension", "recognition", "eyescan", "progress", "text", "requester", "dialogs", "screen",
            "platform", "platform/files", "platform/terminal", "platform/window", "platform/web",
            "platform/journal"],
    # lorivane-import stands beside the trainer, on files and encodings alone.
    "importer": ["encoding", "platform/files"],
}

# System headers and the rooms that own them: a header named here may be
# included only by a file under one of its owners (a folder, or one file).
SYSTEM_HEADERS = [
    (re.compile(r"(n?curses(w)?/)?(n?curses|term)\.h$"), ["platform/terminal"]),
    (re.compile(r"linux/(kd|keyboard|tiocl)\.h$"), ["platform/terminal"]),
    (re.compile(r"SDL2?/"), ["platform/window"]),
    (re.compile(r"sqlite3\.h$"), ["platform/journal"]),
    (re.compile(r"unicode/"), ["encoding"]),
    (re.compile(r"emscripten(/|\.h$)"), ["platform/web"]),
    # The window's tone silences ALSA's complaints when SDL plays through it.
    (re.compile(r"alsa/"), ["platform/terminal", "platform/window/window_tone.cpp"]),
    # Libraries loaded when first used, not at start: each by the file that loads it.
    (re.compile(r"dlfcn\.h$"), ["encoding/utf8_cp437_module.cpp", "platform/terminal/alsa_library.cpp",
                                "platform/window/window_tone.cpp"]),
    # Instruction sets are chosen at run time through one table: code that
    # named one elsewhere would run it on a processor that lacks it.
    (re.compile(r"([a-z0-9]*intrin\.h|arm_neon\.h|arm_sve\.h)$"), ["encoding/kernels"]),
]

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")


def layer_of(path):
    """The longest listed folder that `path` (root-relative, posix) lies in, or None."""
    best = None
    for folder in LAYERS:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def include_problem(folder, source, header, root):
    """Why `header`, included from `source` in `folder`, breaks the layers, or None."""
    target = (source.parent / header).resolve()
    if target.is_file():
        # A path relative to the including file: judge the folder it lands in.
        try:
            header = target.relative_to(root.resolve()).as_posix()
        except ValueError:
            return "includes a file outside the tree"
    if "/" not in header:
        return None if (source.parent / header).is_file() else "includes an unknown header"
    layer = layer_of(header)
    if layer is None:
        return f"includes {header.split('/', 1)[0]}/, which is not a product layer"
    if layer == folder or layer in LAYERS[folder]:
        return None
    if layer == "platform/scripted":
        return "includes platform/scripted/, which only tests, benchmarks and fuzzers may"
    return f"includes {layer}/, which {folder}/ sits below or beside"


def system_header_problem(where, header):
    """Why the file at `where` may not include <header>, or None."""
    for pattern, owners in SYSTEM_HEADERS:
        if pattern.match(header):
            if any(where == owner or where.startswith(owner + "/") for owner in owners):
                return None
            return f"only {' and '.join(owners)} may include it"
    return None


def check(root):
    problems = []
    for folder in LAYERS:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES:
                continue
            where = source.relative_to(root).as_posix()
            if layer_of(where) != folder:
                continue  # a nested room's file, checked as part of that room
            lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                if match := QUOTED_INCLUDE.match(line):
                    why = include_problem(folder, source, match.group(1), root)
                    if why:
                        problems.append(f'{where}:{number}: #include "{match.group(1)}": {why}')
                elif match := SYSTEM_INCLUDE.match(line):
                    why = system_header_problem(where, match.group(1))
                    if why:
                        problems.append(f"{where}:{number}: #include <{match.group(1)}>: {why}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers")
        return 1
    print(f"layers hold: {', '.join(LAYERS)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
