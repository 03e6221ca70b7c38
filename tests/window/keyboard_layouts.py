"""Gender and letter keys on US, French, German and Russian layouts.

The keys are pressed by their place (X key codes through XTest), as a
person presses them: the key at F chooses Female on every layout (it types
f, or the Cyrillic a on the Russian one); on the letter panel the key at
the US Q types a on a French layout and chooses A, the key at the US Y
types z on a German one and chooses Z, and on the Russian layout, where it
types a Cyrillic letter, the key at Q chooses Q.
"""

import ctypes

import harness as h

# Key codes of the evdev keyboard that Xvfb has, by their place on a US one.
AT_F, AT_Q, AT_Y = 41, 24, 29
LAYOUTS = [  # layout, the key pressed on the letter panel, the letter it must choose
    ("us", AT_Q, "Q"),
    ("fr", AT_Q, "A"),
    ("de", AT_Y, "Z"),
    ("ru", AT_Q, "Q"),
]


def press_key_at(window, code):
    h.tool("xdotool", "windowfocus", "--sync", window.id)
    x11 = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    display = x11.XOpenDisplay(None)
    h.check(display, "cannot open the display")
    try:
        for down in (1, 0):
            h.check(xtst.XTestFakeKeyEvent(display, code, down, 0), "XTestFakeKeyEvent failed")
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


def test(binary):
    for layout, letter_key, letter in LAYOUTS:
        h.tool("setxkbmap", layout)
        program, window, _ = h.start_at_start_screen(binary)
        window.key("Return")
        window.wait_for(h.gender_panel_shown(), f"the gender panel ({layout})")
        press_key_at(window, AT_F)
        window.wait_for(h.screen_is("Female", "No Preference"), f"Female from the key at F ({layout})")
        window.key("Tab")
        window.key("space")
        window.wait_for(h.letter_panel_shown(), f"the letter panel ({layout})")
        press_key_at(window, letter_key)
        window.wait_for(h.screen_is("Female", letter), f"{letter} from the key with code {letter_key} ({layout})")
        window.key("Escape")
        program.expect_clean_exit()


h.run(test)
