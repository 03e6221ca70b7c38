"""Where the letter and Generate buttons stand.

By default they stand at y 192 and 256; with the gender panel open at 288
and 352; with the letter panel open the letter button stays and Generate
goes to 320. Where a button does not stand, the background or the open
panel shows instead. Choosing an option brings the default layout back, and
so does Generate: with a panel open it closes the panel and shows a
suggestion, or starts afresh when one was shown.
"""

import harness as h

# Points that show the background in each layout; the other layouts' buttons
# or the panels cover them.
EMPTY_UNLESS_COVERED = {
    "default": [(374, 284), (374, 316), (374, 348), (414, 272), (300, 145), (620, 254)],
    "gender panel": [(414, 184), (414, 248), (374, 316), (620, 254)],
    "letter panel": [(374, 284), (374, 348), (600, 300)],
}


def layout_is(name, gender="Male"):
    letter_at, generate_at = h.LAYOUTS[name]

    def holds(shot):
        return (h.buttons_are(gender, letter_at, generate_at)(shot)
                and all(h.near(shot.pixel(*point), h.BACKGROUND[gender]) for point in EMPTY_UNLESS_COVERED[name]))
    return holds


def test(binary):
    program = h.Program(binary)
    window = program.window()
    window.move(*h.AWAY)
    window.wait_for(layout_is("default"), "the default layout")

    window.press(*h.button_middle(h.GENDER_BUTTON))
    window.move(*h.AWAY)
    window.wait_for(h.all_of(layout_is("gender panel"), h.gender_panel_shown()), "the gender panel's layout")

    window.press(*h.option_middle(h.GENDER_OPTIONS["Undetermined"], 160))
    window.move(*h.AWAY)
    window.wait_for(layout_is("default", "Undetermined"), "the default layout after choosing Undetermined")

    window.press(*h.button_middle(h.LAYOUTS["default"][0]))
    window.move(*h.AWAY)
    covered = window.wait_for(h.all_of(layout_is("letter panel", "Undetermined"), h.letter_panel_shown()),
                              "the letter panel's layout")
    # The default Generate place is under the second row of options now.
    h.check(h.near(covered.pixel(*h.button_middle(h.LAYOUTS["default"][1])), h.OPTION_FILL[0]),
            "the default Generate place does not show the letter options")

    window.press(*h.option_middle(h.letter_option("Q"), 28))
    window.move(*h.AWAY)
    window.wait_for(h.all_of(layout_is("default", "Undetermined"), h.screen_is("Undetermined", "Q")),
                    "the default layout after choosing Q")

    # Generate with a panel open closes it: a suggestion the first time, a
    # fresh start the next.
    suggestions = h.Suggestions()
    default_band = h.LAYOUTS["default"][1][1] + 32
    window.press(*h.button_middle(h.GENDER_BUTTON))
    window.wait_for(h.gender_panel_shown(), "the gender panel")
    window.press(*h.button_middle(h.LAYOUTS["gender panel"][1]))
    window.move(*h.AWAY)
    q_names = h.names("Female", "Q") | h.names("Male", "Q")
    window.wait_for(h.all_of(layout_is("default", "Undetermined"), h.screen_is("Undetermined", "Q"),
                             lambda shot: suggestions.read(shot, default_band, q_names, h.LIGHT_GREEN)),
                    "the panel closed and a name beginning with Q below Generate")
    window.press(*h.button_middle(h.LAYOUTS["default"][0]))
    window.wait_for(h.letter_panel_shown(), "the letter panel over the suggestion")
    window.press(*h.button_middle(h.LAYOUTS["letter panel"][1]))
    window.move(*h.AWAY)
    window.wait_for(h.all_of(layout_is("default"), h.screen_is("Male", "No Preference"),
                             lambda shot: not suggestions.present(shot, default_band, h.SKY_BLUE)),
                    "the panel closed and the start screen again")

    window.key("Escape")
    program.expect_clean_exit()


h.run(test)
