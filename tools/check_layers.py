#!/usr/bin/env python3
"""Fails when a product file includes a header from a layer above its own.

The layers, lowest first; a folder may include its own headers and those of
the folders it lists here, nothing else:

  platform  <-  screen  <-  dialogs  <-  text, requester
            <-  comprehension, recognition, eyescan  <-  app
  platform  <-  importer

The build already gives each library only the include paths of the layers it
links (cmake/lorivane_layer.cmake). This check reads the #include lines
themselves, so it also sees headers no target compiles on its own, relative
paths ("../app/shell.h") and siblings that happen to be linked together.

Usage: check_layers.py [ROOT]   (ROOT defaults to the folder above tools/)
Prints one line per upward include and exits 1 when there is any.
"""

import pathlib
import re
import sys

# Each folder and the folders below it that it may include. A new folder gets
# one line here, in the same order as its lorivane_layer() DEPENDS.
LAYERS = {
    "platform": [],
    "screen": ["platform"],
    "dialogs": ["screen", "platform"],
    "text": ["dialogs", "screen", "platform"],
    "requester": ["dialogs", "screen", "platform"],
    "comprehension": ["text", "requester", "dialogs", "screen", "platform"],
    "recognition": ["text", "requester", "dialogs", "screen", "platform"],
    "eyescan": ["text", "requester", "dialogs", "screen", "platform"],
    "app": ["comprehension", "recognition", "eyescan", "text", "requester",
            "dialogs", "screen", "platform"],
    # lorivane-import stands beside the trainer on the platform layer alone.
    "importer": ["platform"],
}

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>')

# System headers that only one room of the platform layer may include.
SYSTEM_HEADER_OWNERS = {"emscripten": "platform/web"}


def system_include_problem(source, header, root):
    """Why including <header> from `source` breaks a room's ownership, or None."""
    name = header.split("/", 1)[0].removesuffix(".h")
    owner = SYSTEM_HEADER_OWNERS.get(name)
    if owner is None or (root / owner) in source.parents:
        return None
    return f"only {owner}/ includes {name} headers"


def include_problem(folder, source, header, root):
    """Why `header`, included from `source` in `folder`, breaks the layers, or None."""
    target = (source.parent / header).resolve()
    if target.is_file():
        # A path relative to the including file: judge the folder it lands in.
        try:
            header = target.relative_to(root.resolve()).as_posix()
        except ValueError:
            return "includes a file outside the tree"
    top = header.split("/", 1)[0]
    if "/" not in header:
        return None if (source.parent / header).is_file() else "includes an unknown header"
    if top == folder or top in LAYERS[folder]:
        return None
    if top in LAYERS:
        return f"includes {top}/, which {folder}/ sits below or beside"
    return f"includes {top}/, which is not a product layer"


def check(root):
    problems = []
    for folder in LAYERS:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES:
                continue
            lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                system = SYSTEM_INCLUDE.match(line)
                if system and (why := system_include_problem(source, system.group(1), root)):
                    problems.append(f"{source.relative_to(root).as_posix()}:{number}: #include <{system.group(1)}>: {why}")
                match = QUOTED_INCLUDE.match(line)
                if not match:
                    continue
                why = include_problem(folder, source, match.group(1), root)
                if why:
                    where = source.relative_to(root).as_posix()
                    problems.append(f'{where}:{number}: #include "{match.group(1)}": {why}')
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) run up the layers")
        return 1
    print(f"layers hold: {', '.join(LAYERS)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
