#!/usr/bin/env python3
"""Checks that every folder of the program builds only on the folders it may see.

The layers and what each may see are set once, in cmake/layers.cmake, which
also gives each target an include path of only those folders. Here the same
order is checked in the sources: a file includes its own folder's headers by
their bare name and other folders' headers by their path from the top, and
only of folders its layer may see; no include climbs out with "../" or names a
project header in angle brackets. A folder's CMake targets link only the
targets of the folders it may see. The runtime, the page's script included,
names nothing of the program: not its name, nor any kind of element it
declares (the `rt::Kind` constants of app/, names/ and controls/).

    check_layers.py SOURCE_DIR
"""

import pathlib
import re
import sys

# Which layer each folder's files belong to.
FOLDERS = {
    "runtime/core": "core",
    "runtime/window": "window",
    "runtime/page": "page",
    "runtime/headless": "headless",
    "assets": "assets",
    "app": "app",
    "names": "names",
    "controls": "controls",
    "program": "program",
    "web": "program",
    "tools": "tools",
    "tests": "tests",
    "bench": "tests",
}
# What each folder's targets are called.
TARGETS = {
    "runtime/core": {"corvella_runtime"},
    "runtime/window": {"corvella_window_backend"},
    "runtime/page": {"corvella_page_backend"},
    "runtime/headless": {"corvella_headless_backend"},
    "assets": {"corvella_assets", "corvella_assets_data", "corvella_pack_image"},
    "app": {"corvella_app"},
    "names": {"corvella_names", "corvella_names_data"},
    "controls": {"corvella_controls"},
    "program": {"corvella_program", "corvella"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^">]+)[">]', re.M)
TARGET = re.compile(r"\bcorvella_[a-z_]+\b|\bcorvella\b(?=\s|\))")
LAYER_SET = re.compile(r"^set\(CORVELLA_LAYER_(\w+)\s+([^)]*)\)", re.M)
KIND_NAME = re.compile(r'constexpr rt::Kind \w+ \{ "(\w+)" \};')


def read_layers(root):
    layers = {}
    for name, body in LAYER_SET.findall((root / "cmake" / "layers.cmake").read_text()):
        folders = []
        for word in body.split():
            ref = re.fullmatch(r"\$\{CORVELLA_LAYER_(\w+)\}", word)
            folders += layers[ref.group(1)] if ref else [word]
        layers[name] = folders
    return layers


def folder_of(header):
    for folder in sorted(FOLDERS, key=len, reverse=True):
        if header.startswith(folder + "/"):
            return folder
    return None


def program_words(root):
    """What the runtime's sources may not say: the program's name and its kinds."""
    kinds = [kind for folder in ("app", "names", "controls") for header in sorted((root / folder).glob("*.h"))
             for kind in KIND_NAME.findall(header.read_text())]
    return re.compile(r"\b(?:corvella\w*|" + "|".join(map(re.escape, kinds)) + r")\b", re.I)


def main():
    root = pathlib.Path(sys.argv[1])
    layers = read_layers(root)
    faults = []
    words = program_words(root)
    for path in sorted((root / "runtime").rglob("*")):
        if path.suffix in (".h", ".cpp", ".js"):
            for number, line in enumerate(path.read_text().splitlines(), 1):
                if found := words.search(line):
                    faults.append(f"{path.relative_to(root)}:{number} names the program: {found.group(0)}")
    for folder, layer in FOLDERS.items():
        ok = set(layers[layer])
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".c", ".in") or "node_modules" in path.parts:
                continue
            name = path.relative_to(root)
            for bracket, header in INCLUDE.findall(path.read_text()):
                target = folder_of(header)
                if ".." in header.split("/"):
                    faults.append(f"{name} climbs out with {header}")
                elif bracket == "<" and (target or header.split("/")[0] in FOLDERS):
                    faults.append(f"{name} names a header of the program in <...>: {header}")
                elif target and target not in ok:
                    faults.append(f"{name} includes {header}")
                elif bracket == '"' and not target and not (path.parent / header).exists() \
                        and not header.startswith(("embedded_", "app/version.h")):
                    faults.append(f"{name} includes {header}, which is in no folder it may see")
        cmake = root / folder / "CMakeLists.txt"
        if folder in TARGETS and cmake.exists():
            own = set().union(*(TARGETS.get(f, set()) for f in ok))
            known = set().union(*TARGETS.values())
            for target in set(TARGET.findall(cmake.read_text())):
                if target in known and target not in own:
                    faults.append(f"{cmake.relative_to(root)} uses {target}")
    for fault in faults:
        print(f"points up: {fault}")
    if not faults:
        print("every folder builds only on the folders it may see")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
