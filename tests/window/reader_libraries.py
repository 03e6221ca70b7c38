"""Where the screen reader bridge's libraries cannot be opened, the program
runs without a reader: it says so once on stderr, however often a reader
comes on, and works as ever. A file of the library's name that is no
library, first on LD_LIBRARY_PATH, stands for one that is missing or
broken: GIO, which watching for a reader needs, and ATK, which the bridge
needs once one is on.
"""

import os
import tempfile

import atspi_session as session
import harness as h

CASES = {
    "libgio-2.0.so.0": "without GIO",
    "libatk-1.0.so.0": "without ATK",
}


def one_case(binary, soname):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, soname), "w") as broken:
            broken.write("not a library\n")
        bus = session.AccessibilityBus()
        program = h.Program(binary, {"LD_LIBRARY_PATH": folder})
        try:
            window = program.window()
            window.wait_for(h.background_is("Male"), "the start screen")
            for on in (False, True, False, True):
                bus.set("ScreenReaderEnabled", on)
            # The window takes input as ever.
            window.press(*h.button_middle(h.GENDER_BUTTON))
            window.wait_for(h.gender_panel_shown(), "the gender panel")
            window.key("Escape")
            status = program.wait_exit(5.0)
            out, err = program.output()
            lines = [line for line in err.splitlines() if line]
            h.check(status == 0 and not out, f"status {status}" + program.describe_output())
            h.check(len(lines) == 1 and lines[0].startswith("screen reader bridge not loaded: ") and soname in lines[0],
                    f"stderr is not one line naming {soname}" + program.describe_output())
        finally:
            program.stop()
            bus.stop()


def test(binary):
    for soname, what in CASES.items():
        try:
            one_case(binary, soname)
        except h.TestFailure as failure:
            raise h.TestFailure(f"{what}: {failure}") from None


session.in_session()
h.run(test)
