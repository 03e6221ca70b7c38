"""Hover frames follow the pointer.

A main button under the pointer shows its lighter hover frame, the others
their base frame, in the frames of the chosen gender; the frame follows the
button's edges to the pixel. An option under the pointer shows its white
frame.
"""

import harness as h


def choose(window, gender):
    window.press(*h.button_middle(h.GENDER_BUTTON))
    window.wait_for(h.gender_panel_shown(), "the gender panel")
    window.press(*h.option_middle(h.GENDER_OPTIONS[gender], 160))
    window.move(*h.AWAY)
    window.wait_for(h.screen_is(gender, "No Preference"), f"{gender} chosen")


def test(binary):
    program, window, _ = h.start_at_start_screen(binary)
    letter_at, generate_at = h.LAYOUTS["default"]

    for gender in ("Male", "Female", "Undetermined"):
        if gender != "Male":
            choose(window, gender)
        for hovered in (h.GENDER_BUTTON, letter_at, generate_at):
            window.move(*h.button_middle(hovered))
            window.wait_for(h.buttons_are(gender, letter_at, generate_at, hovered),
                            f"{gender}: the hover frame on the button at {hovered} alone")
            window.move(*h.AWAY)
            window.wait_for(h.buttons_are(gender, letter_at, generate_at),
                            f"{gender}: the base frames once the pointer has gone")

    # The gender button's image covers 224..423 x 110..141.
    edges = [((224, 124), True), ((423, 124), True), ((374, 110), True), ((374, 141), True),
             ((223, 124), False), ((424, 124), False), ((374, 109), False), ((374, 142), False)]
    for point, inside in edges:
        window.move(*point)
        window.wait_for(h.buttons_are("Undetermined", letter_at, generate_at, h.GENDER_BUTTON if inside else None),
                        f"the gender button {'hovered' if inside else 'not hovered'} with the pointer at {point}")

    window.press(*h.button_middle(h.GENDER_BUTTON))
    for text, at in h.GENDER_OPTIONS.items():
        window.move(*h.option_middle(at, 160))
        window.wait_for(h.gender_panel_shown(hovered=text), f"the {text} option in its pointer frame")
    window.press(*h.option_middle(h.GENDER_OPTIONS["Female"], 160))
    window.press(*h.button_middle(letter_at))
    for letter, at, width in (("A", h.letter_option("A"), 28), ("M", h.letter_option("M"), 28),
                              ("Z", h.letter_option("Z"), 28), ("No Preference", h.letter_option(None), 128)):
        window.move(*h.option_middle(at, width))
        window.wait_for(h.letter_panel_shown(hovered=letter), f"the {letter} option in its pointer frame")
    window.move(*h.AWAY)
    window.wait_for(h.letter_panel_shown(), "every option in its plain frame once the pointer has gone")

    window.key("Escape")
    program.expect_clean_exit()


h.run(test)
