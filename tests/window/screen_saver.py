"""Corvella lives on the desktop as its own programs do: while its window is
open the X screen saver still starts (it would lock a desktop's screen) once
the screen has been idle for its timeout, here `xset s 3`, as the MIT
screen saver extension reports; and the window does not ask a compositor to
step aside for it (no _NET_WM_BYPASS_COMPOSITOR).
"""

import ctypes
import re

import harness as h

SAVER_TIMEOUT = 3  # seconds
SCREEN_SAVER_ON = 1


class _SaverInfo(ctypes.Structure):
    _fields_ = [("window", ctypes.c_ulong), ("state", ctypes.c_int), ("kind", ctypes.c_int),
                ("til_or_since", ctypes.c_ulong), ("idle", ctypes.c_ulong), ("event_mask", ctypes.c_ulong)]


def saver_state():
    """The screen saver's state: 0 off, 1 on, 3 disabled (XScreenSaverQueryInfo)."""
    x11 = ctypes.CDLL("libX11.so.6")
    xss = ctypes.CDLL("libXss.so.1")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xss.XScreenSaverQueryInfo.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_SaverInfo)]
    display = x11.XOpenDisplay(None)
    h.check(display, "cannot open the display")
    try:
        info = _SaverInfo()
        h.check(xss.XScreenSaverQueryInfo(display, x11.XDefaultRootWindow(display), ctypes.byref(info)) != 0,
                "the X server has no screen saver extension")
        return info.state
    finally:
        x11.XCloseDisplay(display)


def test(binary):
    h.tool("xset", "s", str(SAVER_TIMEOUT))
    program = h.Program(binary)
    window = program.window()
    bypass = h.tool("xprop", "-id", window.id, "_NET_WM_BYPASS_COMPOSITOR")
    h.check(not re.search(r"=\s*1\b", bypass), f"the window asks the compositor to step aside: {bypass.strip()}")
    h.wait_until(lambda: saver_state() == SCREEN_SAVER_ON,
                 f"the screen saver to start {SAVER_TIMEOUT} s into idleness with Corvella open",
                 timeout=SAVER_TIMEOUT + 8)
    h.check(program.alive(), "the program ended" + program.describe_output())
    window.key("Escape")
    program.expect_clean_exit()


h.run(test)
