"""Without a display the program says so in one line, naming the display it
tried, and ends with 1.

`x11`: DISPLAY unset and SDL_VIDEODRIVER=x11. `any driver`: no display of
any kind (no DISPLAY, no WAYLAND_DISPLAY, an empty XDG_RUNTIME_DIR) and no
driver named, as when started from a text console. `unreachable`: DISPLAY
names a display that no X server serves.
"""

import os
import tempfile

import harness as h

NOWHERE = ":4711"
CASES = {  # environment, what the line must name
    "x11": ({"SDL_VIDEODRIVER": "x11"}, "DISPLAY"),
    "any driver": ({"SDL_VIDEODRIVER": None}, "DISPLAY"),
    "unreachable": ({"SDL_VIDEODRIVER": None, "DISPLAY": NOWHERE}, NOWHERE),
}


def test(binary, case):
    changes, named = CASES[case]
    with tempfile.TemporaryDirectory() as runtime_dir:
        os.chmod(runtime_dir, 0o700)
        env = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "XDG_RUNTIME_DIR": runtime_dir, **changes}
        program = h.Program(binary, env)
        status = program.wait_exit(within=10)
        out, err = program.output()
        lines = err.splitlines()
        h.check(status == 1 and not out and len(lines) == 1 and lines[0].startswith("corvella: ")
                and named in lines[0],
                f"status {status}, expected 1 with one line \"corvella: ...\" naming {named} on stderr"
                + program.describe_output())


h.run(test, display=False)
