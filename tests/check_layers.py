#!/usr/bin/env python3
"""Checks that every folder of the program builds only on the folders it may see.

The layers and what each may see are set once, in cmake/layers.cmake, which
also gives each target an include path of only those folders. Here the same
order is checked in the sources: a file includes its own folder's headers by
their bare name and other folders' headers by their path from the top, and
only of folders its layer may see; no include climbs out with "../" or names a
project header in angle brackets. In every CMake file of the tree a target
links and depends only on targets of layers it may see, and a layer
folder's CMake files name no target of a layer above; a target's layer is
the one corvella_layer() gives it, else that of the folder of its first
source (or of its CMake file). The runtime, the page's script included,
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
INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^">]+)[">]', re.M)
TARGET = re.compile(r"\bcorvella_[a-z_]+\b|\bcorvella\b(?=\s|\))")
# The calls that make, place and link targets, with their words.
CALL = re.compile(r"\b(add_library|add_executable|corvella_embed|corvella_layer|target_link_libraries|add_dependencies)\s*\(([^)]*)\)")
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
    return re.compile(r"\b(?:" + "|".join(["corvella\\w*"] + list(map(re.escape, kinds))) + r")\b", re.I)


def cmake_files(root):
    """Every CMake file of the tree, build folders and installed modules aside."""
    for path in sorted(root.rglob("*")):
        parts = path.relative_to(root).parts
        if parts[0].startswith(("build", ".")) or "node_modules" in parts:
            continue
        if path.is_file() and (path.name == "CMakeLists.txt" or path.suffix == ".cmake"):
            yield path


def without_comments(text):
    """CMake text with each line's comment cut off, a # inside quotes kept."""
    lines = []
    for line in text.splitlines():
        quoted = False
        for i, c in enumerate(line):
            if c == '"' and (i == 0 or line[i - 1] != "\\"):
                quoted = not quoted
            elif c == "#" and not quoted:
                line = line[:i]
                break
        lines.append(line)
    return "\n".join(lines)


def cmake_faults(root, layers):
    """What the CMake files link, depend on or name above their layers."""
    calls = []
    layer_of = {}
    made = {}
    for path in cmake_files(root):
        for call, body in CALL.findall(without_comments(path.read_text())):
            words = body.split()
            if not words or not TARGET.fullmatch(words[0]):
                continue
            calls.append((path, call, words))
            if call == "corvella_layer" and len(words) > 1:
                layer_of[words[0]] = words[1]
            elif call in ("add_library", "add_executable", "corvella_embed"):
                made.setdefault(words[0], (path, words[1:]))
    # A target without a layer of its own has that of its first source's
    # folder, else of its CMake file's.
    for target, (path, words) in made.items():
        if target in layer_of:
            continue
        sources = [w for w in words if not w.isupper() and not w.startswith("$")]
        places = [(path.parent / sources[0]).relative_to(root).as_posix()] if sources else []
        places.append(path.parent.relative_to(root).as_posix() + "/")
        folder = next((f for place in places if (f := folder_of(place))), None)
        if folder:
            layer_of[target] = FOLDERS[folder]

    faults = []
    for path, call, words in calls:
        if call not in ("target_link_libraries", "add_dependencies"):
            continue
        name = path.relative_to(root)
        owner, named = words[0], [w for w in words[1:] if w in layer_of]
        if named and owner not in layer_of:
            faults.append(f"{name}: {owner}, which has no layer, {'links' if call == 'target_link_libraries' else 'depends on'} {', '.join(named)}")
            continue
        sees = set(layers[layer_of[owner]]) if named else set()
        for target in named:
            if not set(layers[layer_of[target]]) <= sees:
                faults.append(f"{name}: {owner} ({layer_of[owner]}) {'links' if call == 'target_link_libraries' else 'depends on'} "
                              f"{target} ({layer_of[target]})")
    # The CMake files of a layer's folder name no target above it.
    for path in cmake_files(root):
        folder = folder_of(path.relative_to(root).as_posix())
        if not folder:
            continue
        sees = set(layers[FOLDERS[folder]])
        for target in sorted(set(TARGET.findall(without_comments(path.read_text())))):
            if target in layer_of and not set(layers[layer_of[target]]) <= sees:
                faults.append(f"{path.relative_to(root)} uses {target} ({layer_of[target]})")
    return faults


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
    faults += cmake_faults(root, layers)
    for fault in faults:
        print(f"points up: {fault}")
    if not faults:
        print("every folder builds only on the folders it may see")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
