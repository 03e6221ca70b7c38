"""Closing the window, as a window manager does, ends the program with 0.

A window manager closes a window that lists WM_DELETE_WINDOW in its
WM_PROTOCOLS by sending it a WM_PROTOCOLS client message; that is sent here
through Xlib, on the start screen and with a panel open over a suggestion.
"""

import harness as h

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
        h.ask_to_close(window)
        try:
            program.expect_clean_exit(within=2.0)
        except h.TestFailure as failure:
            raise h.TestFailure(f"{case}: {failure}") from None


h.run(test)
