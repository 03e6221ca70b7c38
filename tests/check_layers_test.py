#!/usr/bin/env python3
"""The layer check on small trees, each with the tree's own layers: it finds
a link, a dependency, a name or an include that points up, wherever the
CMake file stands, and passes what points down.

    check_layers_test.py SOURCE_DIR
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile

RUNTIME = """add_library(corvella_runtime STATIC core/assets.cpp)
corvella_layer(corvella_runtime core)
add_library(corvella_headless_backend STATIC headless/headless_backend.cpp)
corvella_layer(corvella_headless_backend headless)
target_link_libraries(corvella_headless_backend PUBLIC corvella_runtime)
add_library(corvella_window_backend STATIC window/sdl_backend.cpp)
corvella_layer(corvella_window_backend window)
"""
APP = """add_library(corvella_app STATIC state.cpp)
corvella_layer(corvella_app app)
target_link_libraries(corvella_app PUBLIC corvella_runtime)
"""
CONTROLS = """add_library(corvella_controls STATIC btn_gender.cpp)
corvella_layer(corvella_controls controls)
"""
TREE = {"runtime/CMakeLists.txt": RUNTIME, "app/CMakeLists.txt": APP, "controls/CMakeLists.txt": CONTROLS,
        "runtime/core/assets.h": '#include "geometry.h"\n', "runtime/core/geometry.h": "#pragma once\n"}

# What is added to the tree, and the words of the fault the check must
# report (None: it must pass).
CASES = [
    ("links and includes that point down", {}, None),
    ("a link up in runtime/CMakeLists.txt",
     {"runtime/CMakeLists.txt": RUNTIME + "target_link_libraries(corvella_runtime PRIVATE corvella_app)\n"},
     "runtime/CMakeLists.txt: corvella_runtime (core) links corvella_app (app)"),
    ("a link across, between two backends",
     {"runtime/CMakeLists.txt": RUNTIME + "target_link_libraries(corvella_headless_backend PRIVATE corvella_window_backend)\n"},
     "corvella_headless_backend (headless) links corvella_window_backend (window)"),
    ("a link up in a file of cmake/",
     {"cmake/extra.cmake": "target_link_libraries(corvella_app PUBLIC corvella_controls)\n"},
     "cmake/extra.cmake: corvella_app (app) links corvella_controls (controls)"),
    ("a dependency up",
     {"app/CMakeLists.txt": APP + "add_dependencies(corvella_app corvella_controls)\n"},
     "corvella_app (app) depends on corvella_controls (controls)"),
    ("a target of a lower layer naming one above",
     {"app/CMakeLists.txt": APP + "add_custom_target(x DEPENDS $<TARGET_FILE:corvella_controls>)\n"},
     "app/CMakeLists.txt uses corvella_controls (controls)"),
    ("a target of no layer",
     {"runtime/CMakeLists.txt": RUNTIME + "add_executable(corvella_stray stray.cpp)\n"
      "target_link_libraries(corvella_stray PRIVATE corvella_runtime)\n"},
     "corvella_stray, which has no layer, links corvella_runtime"),
    ("a link up in a comment only",
     {"runtime/CMakeLists.txt": RUNTIME + "# target_link_libraries(corvella_runtime PRIVATE corvella_app)\n"}, None),
    ("an include up",
     {"runtime/core/assets.h": '#include "app/state.h"\n'}, "runtime/core/assets.h includes app/state.h"),
]


def check(source, added):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "cmake").mkdir()
        shutil.copy(source / "cmake" / "layers.cmake", root / "cmake")
        for name, text in {**TREE, **added}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        done = subprocess.run([sys.executable, source / "tests" / "check_layers.py", root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


def main():
    source = pathlib.Path(sys.argv[1])
    failed = 0
    for what, added, fault in CASES:
        status, said = check(source, added)
        if fault is None and status != 0:
            print(f"FAILED: {what}: the check failed: {said.strip()}")
        elif fault is not None and (status != 1 or fault not in said):
            print(f"FAILED: {what}: the check said, with status {status}: {said.strip()}")
        else:
            continue
        failed += 1
    print(f"{len(CASES) - failed} of {len(CASES)} cases as they must be")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
