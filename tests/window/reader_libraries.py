"""Where the screen reader bridge cannot have what it needs, the program runs
without a reader: it says so once on stderr, however often a reader comes
on, and works as ever.

- A file of a library's name that is no library, first on LD_LIBRARY_PATH,
  stands for one that is missing or broken: GIO, which watching for a reader
  needs, and ATK, which the bridge needs once one is on.
- Few file descriptors (ulimit -n 12): GLib would abort the program where
  it cannot make what it waits on, so the bridge is not started at all.
"""

import os
import tempfile

import atspi_session as session
import harness as h

NOT_LOADED = "screen reader bridge not loaded: "
FEW_DESCRIPTORS = "screen reader bridge not started: too few file descriptors are free"
CASES = [  # what, the library made unloadable, the file descriptors allowed, the line's start, what it holds
    ("without GIO", "libgio-2.0.so.0", None, NOT_LOADED, "libgio-2.0.so.0"),
    ("without ATK", "libatk-1.0.so.0", None, NOT_LOADED, "libatk-1.0.so.0"),
    ("with 12 file descriptors", None, 12, FEW_DESCRIPTORS, ""),
]


def one_case(binary, folder, soname, descriptors, start, holds):
    program_path = binary
    if soname:
        with open(os.path.join(folder, soname), "w") as broken:
            broken.write("not a library\n")
    if descriptors:
        program_path = os.path.join(folder, "corvella-limited")
        with open(program_path, "w") as script:
            script.write(f"#!/bin/sh\nulimit -n {descriptors}\nexec {binary}\n")
        os.chmod(program_path, 0o755)
    bus = session.AccessibilityBus()
    program = h.Program(program_path, {"LD_LIBRARY_PATH": folder} if soname else {})
    try:
        window = program.window()
        window.wait_for(h.background_is("Male"), "the start screen")
        for on in (False, True, False, True):
            bus.set("IsEnabled", on)
            bus.set("ScreenReaderEnabled", on)
        # The window takes input as ever.
        window.press(*h.button_middle(h.GENDER_BUTTON))
        window.wait_for(h.gender_panel_shown(), "the gender panel")
        window.key("Escape")
        status = program.wait_exit(5.0)
        out, err = program.output()
        lines = [line for line in err.splitlines() if line]
        h.check(status == 0 and not out, f"status {status}" + program.describe_output())
        h.check(len(lines) == 1 and lines[0].startswith(start) and holds in lines[0],
                f"stderr is not one line {start}{holds}..." + program.describe_output())
    finally:
        program.stop()
        bus.stop()


def test(binary):
    for what, soname, descriptors, start, holds in CASES:
        with tempfile.TemporaryDirectory() as folder:
            try:
                one_case(binary, folder, soname, descriptors, start, holds)
            except h.TestFailure as failure:
                raise h.TestFailure(f"{what}: {failure}") from None


session.in_session()
h.run(test)
