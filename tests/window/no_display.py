"""Without a display the program says so in one line and ends with 1.

`x11`: DISPLAY unset and SDL_VIDEODRIVER=x11. `any driver`: no display of
any kind (no DISPLAY, no WAYLAND_DISPLAY, an empty XDG_RUNTIME_DIR) and no
driver named, as when started from a text console.
"""

import os
import tempfile

import harness as h

CASES = {
    "x11": {"SDL_VIDEODRIVER": "x11"},
    "any driver": {"SDL_VIDEODRIVER": None},
}


def test(binary, case):
    with tempfile.TemporaryDirectory() as runtime_dir:
        os.chmod(runtime_dir, 0o700)
        env = {"DISPLAY": None, "WAYLAND_DISPLAY": None, "XDG_RUNTIME_DIR": runtime_dir, **CASES[case]}
        program = h.Program(binary, env)
        status = program.wait_exit(within=10)
        out, err = program.output()
        lines = err.splitlines()
        h.check(status == 1 and not out and len(lines) == 1 and lines[0].startswith("corvella: "),
                f"status {status}, expected 1 with one line \"corvella: ...\" on stderr" + program.describe_output())


h.run(test, display=False)
