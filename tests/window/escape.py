"""Escape ends the program at once, whatever is open.

With the gender panel open, with the letter panel open, with a suggestion
shown, and with a panel open over a suggestion: status 0 within 2 s, and
nothing printed.
"""

import harness as h

LETTER_AT, GENERATE_AT = h.LAYOUTS["default"]
BAND = GENERATE_AT[1] + 32


def open_gender_panel(window):
    window.press(*h.button_middle(h.GENDER_BUTTON))
    window.wait_for(h.gender_panel_shown(), "the gender panel")


def open_letter_panel(window):
    window.press(*h.button_middle(LETTER_AT))
    window.wait_for(h.letter_panel_shown(), "the letter panel")


def show_suggestion(window):
    window.press(*h.button_middle(GENERATE_AT))
    window.wait_for(lambda shot: h.Suggestions().present(shot, BAND, h.SKY_BLUE), "a suggestion")


CASES = {
    "gender panel open": [open_gender_panel],
    "letter panel open": [open_letter_panel],
    "suggestion shown": [show_suggestion],
    "letter panel over a suggestion": [show_suggestion, open_letter_panel],
}


def test(binary):
    for case, steps in CASES.items():
        program, window, _ = h.start_at_start_screen(binary)
        for step in steps:
            step(window)
        window.key("Escape")
        try:
            program.expect_clean_exit(within=2.0)
        except h.TestFailure as failure:
            raise h.TestFailure(f"{case}: {failure}") from None


h.run(test)
