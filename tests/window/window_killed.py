"""When another program destroys the window, one line and status 1.

`xdotool windowkill` has the X server close the connection of the window's
client (XKillClient), as xkill does. The program then says in one line that
it lost the display, naming it, and ends with 1 within a second or two.
"""

import os

import harness as h


def test(binary):
    program, window, _ = h.start_at_start_screen(binary)
    h.tool("xdotool", "windowkill", window.id)
    status = program.wait_exit(within=5.0 if program.sanitized else 2.0)
    out, err = program.output()
    lines = err.splitlines()
    display = os.environ["DISPLAY"]
    h.check(status == 1 and not out and len(lines) == 1 and lines[0].startswith("corvella: ")
            and display in lines[0],
            f"status {status}, expected 1 with one line \"corvella: ...\" naming {display} on stderr"
            + program.describe_output())


h.run(test)
