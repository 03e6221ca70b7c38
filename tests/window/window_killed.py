"""When another program takes the window away, one line and status 1.

`xdotool windowkill` has the X server close the connection of the window's
client (XKillClient), as xkill does: the program says in one line that it
lost the display, naming it. XDestroyWindow from another client leaves the
connection but not the window: the program says in one line that the window
was destroyed. Either ends with 1 within a second or two.
"""

import ctypes
import os

import harness as h


def destroy(window_id):
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    h.check(display, "cannot open the display to destroy the window")
    xlib.XDestroyWindow(display, int(window_id))
    xlib.XSync(display, 0)
    xlib.XCloseDisplay(display)


CASES = [  # how the window is taken away, what the one line holds
    ("killed", lambda window: h.tool("xdotool", "windowkill", window.id), os.environ.get("DISPLAY", "")),
    ("destroyed", lambda window: destroy(window.id), "the window was destroyed by another program"),
]


def test(binary):
    for what, take_away, said in CASES:
        program, window, _ = h.start_at_start_screen(binary)
        take_away(window)
        status = program.wait_exit(within=5.0 if program.sanitized else 2.0)
        out, err = program.output()
        lines = err.splitlines()
        h.check(status == 1 and not out and len(lines) == 1 and lines[0].startswith("corvella: ")
                and said in lines[0],
                f"{what}: status {status}, expected 1 with one line \"corvella: ...\" with {said!r} on stderr"
                + program.describe_output())


h.run(test)
