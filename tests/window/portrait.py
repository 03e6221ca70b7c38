"""The window made tall and narrow takes the portrait arrangement, and back.

Resized to 540x960 the window shows the portrait screen at twice its size:
the main buttons one under the other down the middle, no black bars, the
pointer landing on the buttons where they now stand. A letter panel opened
upright is still open, at its wide places, once the window is 960x540 again,
and a letter chosen there is shown on the letter button.
"""

import harness as h

# Where the portrait arrangement puts the buttons (scene of 270 x 480).
PORTRAIT = (270, 480)
GENDER_AT = (35, 78)
LETTER_AT, GENERATE_AT = (35, 142), (35, 198)
LETTER_PANEL_GENERATE_AT = (35, 350)
OPTIONS_BELOW, OPTIONS_STEP, OPTIONS_COLUMNS = 16, 34, 6


def portrait_option(letter):
    k = ord(letter) - ord("A")
    return (LETTER_AT[0] + OPTIONS_STEP * (k % OPTIONS_COLUMNS), LETTER_AT[1] + OPTIONS_BELOW + OPTIONS_STEP * (k // OPTIONS_COLUMNS))


def resize(window, width, height):
    h.tool("xdotool", "windowsize", window.id, str(width), str(height))
    h.wait_until(lambda: window.update_geometry() == (width, height), f"the window to be {width}x{height}")


def test(binary):
    program, window, start = h.start_at_start_screen(binary)
    # All of it on the screen, which is 1000 high.
    h.tool("xdotool", "windowmove", "--sync", window.id, "0", "0")
    resize(window, 540, 960)
    scale, offset = h.scene_viewport(window.width, window.height, PORTRAIT)
    h.check(scale == 2 and offset == (0, 0), f"540x960 should show the portrait scene at 2x, not {scale} at {offset}")
    base, hover = h.BUTTON_FILL["Male"]

    def upright(letter_at, generate_at):
        def holds(shot):
            scene = h.Scaled(shot, scale, offset)
            corners = ((1, 1), (268, 1), (1, 478), (268, 478))
            return (all(h.near(scene.pixel(*c), h.SKY_BLUE) for c in corners)
                    and all(h.near(scene.pixel(p[0] + 180, p[1] - 4), base) for p in (GENDER_AT, letter_at, generate_at)))
        return holds

    window.wait_for(upright(LETTER_AT, GENERATE_AT), "the portrait screen at 540x960")
    h.check(program.alive(), "the program ended when the window was made tall")

    # A press where the letter button now stands opens its panel there.
    window.press(int((LETTER_AT[0] + 180) * scale), int((LETTER_AT[1] - 4) * scale))
    # Off the window's right edge, so no button is hovered.
    window.move(*h.AWAY)
    m = portrait_option("M")
    option_fill = h.OPTION_FILL[0]
    window.wait_for(lambda shot: (upright(LETTER_AT, LETTER_PANEL_GENERATE_AT)(shot)
                                  and h.near(h.Scaled(shot, scale, offset).pixel(m[0] + 20, m[1] + 14), option_fill, 24)),
                    "the letter panel open upright, six letters to a row")

    # Wide again: the panel is still open, at its wide places.
    resize(window, 960, 540)
    wide_m = h.letter_option("M")
    window.wait_for(lambda shot: (h.buttons_are("Male", *h.LAYOUTS["letter panel"])(shot)
                                  and h.near(shot.pixel(*h.option_middle(wide_m, 28)), option_fill, 24)),
                    "the letter panel still open at 960x540")
    window.press(wide_m[0] + 14, wide_m[1] + 14)
    window.wait_for(h.screen_is("Male", "M"), "M chosen, the panel closed")
    window.key("Escape")
    program.expect_clean_exit()


h.run(test)
