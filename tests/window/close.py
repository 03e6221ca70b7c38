"""Closing the window, as a window manager does, ends the program with 0.

A window manager closes a window that lists WM_DELETE_WINDOW in its
WM_PROTOCOLS by sending it a WM_PROTOCOLS client message; that is sent here
through Xlib, on the start screen and with a panel open over a suggestion.
"""

import ctypes

import harness as h

CLIENT_MESSAGE = 33


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def ask_to_close(window_id):
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    h.check(display, "cannot open the display")
    try:
        event = _Event()
        message = event.xclient
        message.type = CLIENT_MESSAGE
        message.window = window_id
        message.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        message.format = 32
        message.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        message.data[1] = 0  # CurrentTime
        h.check(x11.XSendEvent(display, window_id, 0, 0, ctypes.byref(event)) != 0, "XSendEvent failed")
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


def open_panel_over_suggestion(window):
    _, generate_at = h.LAYOUTS["default"]
    window.press(*h.button_middle(generate_at))
    window.wait_for(lambda shot: h.Suggestions().present(shot, generate_at[1] + 32, h.SKY_BLUE), "a suggestion")
    window.press(*h.button_middle(h.GENDER_BUTTON))
    window.wait_for(h.gender_panel_shown(), "the gender panel")


CASES = {"start screen": lambda window: None, "gender panel over a suggestion": open_panel_over_suggestion}


def test(binary):
    for case, prepare in CASES.items():
        program, window, _ = h.start_at_start_screen(binary)
        protocols = h.tool("xprop", "-id", window.id, "WM_PROTOCOLS")
        h.check("WM_DELETE_WINDOW" in protocols, f"the window does not take WM_DELETE_WINDOW: {protocols}")
        prepare(window)
        ask_to_close(int(window.id))
        try:
            program.expect_clean_exit(within=2.0)
        except h.TestFailure as failure:
            raise h.TestFailure(f"{case}: {failure}") from None


h.run(test)
