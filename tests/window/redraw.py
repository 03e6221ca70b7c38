"""What the window shows after each change is what drawing it whole shows.

The program redraws only the parts of the window that a frame changes. At
each step of a sequence (hover on and off, panels opening and closing, a
suggestion, another after a restart, gender and letter choices) the screen
is read, then the window is made one pixel wider and narrow again, which
redraws it whole, and read again: the two must agree to the pixel. `scaled`
does the same in a window of 1600 x 900, the scene scaled by 5/3.
"""

import harness as h

SIZES = {"960x540": (960, 540), "scaled": (1600, 900)}


def resize(window, width, height):
    h.tool("xdotool", "windowsize", window.id, str(width), str(height))
    h.wait_until(lambda: window.update_geometry() == (width, height), f"the window to be {width}x{height}")


def test(binary, case):
    width, height = SIZES[case]
    program, window, _ = h.start_at_start_screen(binary)
    if (width, height) != (960, 540):
        h.tool("xdotool", "windowmove", "--sync", window.id, "0", "0")
        resize(window, width, height)
    scale = width / 960

    def at(point):
        return round((point[0] + 0.5) * scale), round((point[1] + 0.5) * scale)

    letter_at, generate_at = h.LAYOUTS["default"]
    gender = h.button_middle(h.GENDER_BUTTON)
    letter = h.button_middle(letter_at)
    generate = h.button_middle(generate_at)
    steps = [
        ("hover on the gender button", lambda: window.move(*at(gender))),
        ("hover off", lambda: window.move(*at(h.AWAY))),
        ("a suggestion", lambda: window.press(*at(generate))),
        ("the suggestion gone after a restart", lambda: window.press(*at(generate))),
        ("another suggestion", lambda: window.press(*at(generate))),
        ("the gender panel over the suggestion", lambda: window.press(*at(gender))),
        ("hover on Female", lambda: window.move(*at(h.option_middle(h.GENDER_OPTIONS["Female"], 160)))),
        ("Female chosen, the panel closed", lambda: window.press(*at(h.option_middle(h.GENDER_OPTIONS["Female"], 160)))),
        ("the letter panel", lambda: window.press(*at(letter))),
        ("hover on M", lambda: window.move(*at(h.option_middle(h.letter_option("M"), 28)))),
        ("M chosen, the panel closed", lambda: window.press(*at(h.option_middle(h.letter_option("M"), 28)))),
        ("hover off again", lambda: window.move(*at(h.AWAY))),
        ("restart to the blue start screen", lambda: window.press(*at(h.button_middle(h.LAYOUTS["default"][1])))),
    ]
    whole = (0, 0, width, height)
    for what, change in steps:
        change()
        shown = window.settled()
        resize(window, width + 1, height)
        resize(window, width, height)
        redrawn = window.settled()
        differences = shown.differences(redrawn, whole, tolerance=0)
        if differences:
            h.keep_picture(shown, "shown")
            h.keep_picture(redrawn, "redrawn")
            x, y, mine, theirs = differences[0]
            raise h.TestFailure(f"{what}: {len(differences)} pixels differ from the window drawn whole, "
                                f"the first at ({x},{y}): {mine} instead of {theirs}")
    h.check(program.alive(), "the program ended" + program.describe_output())
    window.key("Escape")
    program.expect_clean_exit()


h.run(test)
