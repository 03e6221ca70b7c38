"""A girl's name beginning with M, from the keyboard alone.

At start the focus is on the gender button, with no ring. Enter opens the
gender panel with the ring round Male; Down takes it to Female and Enter
chooses her (pink, the ring back on the gender button); Tab goes to the
letter button and Space opens the letter panel, the ring round No
Preference; M chooses M; Tab goes to Generate and keypad Enter shows "What
about <a name of FemaleM.txt>?". Enter starts afresh with the ring still on
Generate, Enter again shows a boy's name, Shift+Tab goes back to the letter
button, and Escape ends the program.
"""

import harness as h


def test(binary):
    program, window, start = h.start_at_start_screen(binary)
    gender_area = h.main_button_area(h.GENDER_BUTTON)
    h.check(h.no_ring_round(gender_area)(start), "a ring round the gender button before any key")

    window.key("Return")
    window.wait_for(h.all_of(h.gender_panel_shown(), h.ring_round(h.option_area(h.GENDER_OPTIONS["Male"], 160)),
                             h.no_ring_round(gender_area)),
                    "the gender panel with the ring round Male")
    window.key("Down")
    window.wait_for(h.ring_round(h.option_area(h.GENDER_OPTIONS["Female"], 160)), "the ring round Female")
    window.key("Return")
    letter_at, generate_at = h.LAYOUTS["default"]
    window.wait_for(h.all_of(h.screen_is("Female", "No Preference"), h.ring_round(gender_area)),
                    "pink, \"Female\", the ring round the gender button")

    window.key("Tab")
    window.wait_for(h.ring_round(h.main_button_area(letter_at)), "the ring round the letter button")
    window.key("space")
    window.wait_for(h.all_of(h.letter_panel_shown(), h.ring_round(h.option_area(h.letter_option(None), 128))),
                    "the letter panel with the ring round No Preference")
    window.key("m")
    window.wait_for(h.all_of(h.screen_is("Female", "M"), h.ring_round(h.main_button_area(letter_at)),
                             lambda shot: not h.letter_panel_shown()(shot)),
                    "\"M\" on the letter button, the panel closed, the ring back on the button")

    window.key("Tab")
    generate_ring = h.ring_round(h.main_button_area(generate_at))
    window.wait_for(generate_ring, "the ring round Generate")
    suggestions = h.Suggestions()
    band = generate_at[1] + 32
    window.key("KP_Enter")
    girls_m = h.names("Female", "M")
    shown = window.wait_for(lambda shot: suggestions.read(shot, band, girls_m, h.PINK),
                            "\"What about <a name of FemaleM.txt>?\"")
    h.check(generate_ring(shown), "the ring left Generate")

    window.key("Return")
    window.wait_for(h.all_of(h.screen_is("Male", "No Preference"), generate_ring,
                             lambda shot: not suggestions.present(shot, band, h.SKY_BLUE)),
                    "the start screen again, the ring still round Generate")
    window.key("Return")
    window.wait_for(h.all_of(lambda shot: suggestions.read(shot, band, h.names("Male"), h.SKY_BLUE), generate_ring),
                    "a boy's name, the ring still round Generate")
    window.key("shift+Tab")
    window.wait_for(h.ring_round(h.main_button_area(letter_at)), "the ring back on the letter button")

    window.key("Escape")
    program.expect_clean_exit()


h.run(test)
