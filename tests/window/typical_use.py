"""A girl's name beginning with M, as a person would ask for one.

Open the gender panel, choose Female, open the letter panel, choose M and
press Generate: the line below Generate reads "What about <Name>?" with a
name of FemaleM.txt. Generate again starts afresh: sky blue, "Male" and
"No Preference", the captions as they were at start.
"""

import harness as h


def test(binary):
    program, window, start = h.start_at_start_screen(binary)

    window.press(*h.button_middle(h.GENDER_BUTTON))
    window.wait_for(h.all_of(h.gender_panel_shown(), h.screen_is("Male", "No Preference", "gender panel",
                                                                    hovered=h.GENDER_BUTTON)),
                    "the gender options, the letter and Generate buttons moved down")

    female = h.GENDER_OPTIONS["Female"]
    window.press(*h.option_middle(female, 160))
    letter_at, generate_at = h.LAYOUTS["default"]
    window.wait_for(h.screen_is("Female", "No Preference", hovered=letter_at),
                    "pink, \"Female\" on the gender button, the buttons in female frames")

    window.press(*h.button_middle(letter_at))
    window.wait_for(h.all_of(h.letter_panel_shown(), h.screen_is("Female", "No Preference", "letter panel",
                                                                    hovered=letter_at)),
                    "the 27 letter options, Generate moved down")

    window.press(*h.option_middle(h.letter_option("M"), 28))
    window.wait_for(h.all_of(h.screen_is("Female", "M"),
                             lambda shot: not h.letter_panel_shown()(shot)),
                    "\"M\" on the letter button, the panel closed")

    suggestions = h.Suggestions()
    band = generate_at[1] + 32
    window.press(*h.button_middle(generate_at))
    girls_m = h.names("Female", "M")
    shown = window.wait_for(lambda shot: suggestions.read(shot, band, girls_m, h.PINK),
                            "\"What about <a name of FemaleM.txt>?\"")
    name = suggestions.read(shown, band, girls_m, h.PINK)
    h.check(name.startswith("M") and h.screen_is("Female", "M", hovered=generate_at)(shown),
            f"suggested {name}, or the choices changed with it")

    window.press(*h.button_middle(generate_at))
    restarted = window.wait_for(h.all_of(h.screen_is("Male", "No Preference", hovered=generate_at),
                                         lambda shot: not suggestions.present(shot, band, h.SKY_BLUE)),
                                "the start screen again")
    for position in (h.GENDER_BUTTON, letter_at):
        x, y = position
        changed = restarted.differences(start, (x + 2, y - 14, x + 140, y + 6))
        h.check(not changed, f"the caption of the button at {position} differs from start: {changed[:3]}")

    window.key("Escape")
    program.expect_clean_exit()


h.run(test)
