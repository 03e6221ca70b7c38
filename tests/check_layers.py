#!/usr/bin/env python3
"""Checks that every folder of the program builds only on the folders below it.

The order is runtime, assets, app, names, controls, program: a source file may
include headers of its own folder and of folders earlier in that order, and a
folder's CMake targets may link only the targets of those folders.

    check_layers.py SOURCE_DIR
"""

import pathlib
import re
import sys

LAYERS = ["runtime", "assets", "app", "names", "controls", "program"]
# The build's own tools sit beside the program and use the runtime alone.
TOOLS = {"tools": "runtime"}
# What each folder's targets are called.
TARGETS = {
    "runtime": {"corvella_runtime", "corvella_sdl", "corvella_web"},
    "assets": {"corvella_assets", "corvella_assets_data", "corvella_pack_image"},
    "app": {"corvella_app"},
    "names": {"corvella_names", "corvella_names_data"},
    "controls": {"corvella_controls"},
    "program": {"corvella_program", "corvella"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
TARGET = re.compile(r"\bcorvella_[a-z_]+\b|\bcorvella\b(?=\s|\))")


def allowed(folder):
    top = TOOLS.get(folder, folder)
    return set(LAYERS[: LAYERS.index(top) + 1])


def main():
    root = pathlib.Path(sys.argv[1])
    faults = []
    for folder in LAYERS + list(TOOLS):
        ok = allowed(folder)
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".in"):
                continue
            for header in INCLUDE.findall(path.read_text()):
                first = header.split("/")[0] if "/" in header else folder
                if first in LAYERS and first not in ok:
                    faults.append(f"{path.relative_to(root)} includes {header}")
        cmake = root / folder / "CMakeLists.txt"
        if folder in LAYERS and cmake.exists():
            own = set().union(*(TARGETS[f] for f in ok))
            known = set().union(*TARGETS.values())
            for name in set(TARGET.findall(cmake.read_text())):
                if name in known and name not in own:
                    faults.append(f"{cmake.relative_to(root)} uses {name}")
    for fault in faults:
        print(f"points up: {fault}")
    if not faults:
        print("every folder builds only on the folders below it")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
