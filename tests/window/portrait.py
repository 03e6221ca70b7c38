"""The window made tall and narrow takes the portrait arrangement, and back.

Resized to 540x960 the window shows the portrait screen scaled to its
height: the main buttons one under the other, the bars beside the scene in
its background, the pointer landing on the buttons where they now stand. A
letter panel opened upright is still open, at its wide places, once the
window is 960x540 again, and a letter chosen there is shown on the letter
button.
"""

import harness as h

PORTRAIT = h.PORTRAIT
M = 12


def resize(window, width, height):
    h.tool("xdotool", "windowsize", window.id, str(width), str(height))
    h.wait_until(lambda: window.update_geometry() == (width, height), f"the window to be {width}x{height}")


def test(binary):
    program, window, start = h.start_at_start_screen(binary)
    # All of it on the screen, which is 1000 high.
    h.tool("xdotool", "windowmove", "--sync", window.id, "0", "0")
    resize(window, 540, 960)
    scale, offset = h.scene_viewport(window.width, window.height, PORTRAIT["scene"])
    h.check(offset[1] == 0 and scale > 2, f"540x960 should show the portrait scene to its height, not {scale} at {offset}")
    base = h.BUTTON_FILL["Male"][0]
    gender_at = PORTRAIT["gender"]
    letter_at, generate_at = PORTRAIT["layouts"]["default"]

    def at(point):
        return int(offset[0] + (point[0] + 0.5) * scale), int(offset[1] + (point[1] + 0.5) * scale)

    def upright(letter_at, generate_at):
        def holds(shot):
            scene = h.Scaled(shot, scale, offset)
            corners = ((1, 1), (538, 1), (1, 958), (538, 958))
            return (all(h.near(shot.pixel(*c), h.SKY_BLUE) for c in corners)
                    and all(h.near(scene.pixel(*h.button_middle(p)), base) for p in (gender_at, letter_at, generate_at)))
        return holds

    window.wait_for(upright(letter_at, generate_at), "the portrait screen at 540x960")
    h.check(program.alive(), "the program ended when the window was made tall")

    # A press where the letter button now stands opens its panel there.
    window.press(*at(h.button_middle(letter_at)))
    # Off the window's right edge, so no button is hovered.
    window.move(*h.AWAY)
    m = PORTRAIT["letter_option"](M)
    option_fill = h.OPTION_FILL[0]
    window.wait_for(lambda shot: (upright(letter_at, PORTRAIT["layouts"]["letter panel"][1])(shot)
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
