"""On a screen smaller than the scene, the first window fits it, in the short,
wide arrangement.

On a 640 x 480 screen the window opens at 640 x 360, the scene's 16:9 shape,
centred (its top at y 60): too small for the landscape arrangement at its
own size, it shows the short, wide one, whole and scaled up to fill it. The
title, the version and credit lines and the maker mark can be seen, and
presses on the gender button, on Female and on Generate where they are
shown bring a girl's name.
"""

import harness as h

WIDE = h.WIDE


def test(binary):
    program = h.Program(binary)
    window = program.window()
    geometry = (window.x, window.y, window.width, window.height)
    h.check(geometry == (0, 60, 640, 360), f"the window is {geometry[2]}x{geometry[3]} at {geometry[:2]}, "
                                           "not 640x360 at (0, 60)")
    scale, offset = h.scene_viewport(window.width, window.height, WIDE["scene"])

    def at(point):
        return int(offset[0] + (point[0] + 0.5) * scale), int(offset[1] + (point[1] + 0.5) * scale)

    def box(x0, y0, x1, y1):
        return at((x0, y0)) + at((x1, y1))

    window.move(*at((300, 225)))
    letter_at, generate_at = WIDE["layouts"]["default"]
    base = h.BUTTON_FILL["Male"][0]
    scene = lambda shot: (h.near(shot.pixel(*at((300, 225))), h.SKY_BLUE)  # noqa: E731
                          and all(h.near(h.Scaled(shot, scale, offset).pixel(*h.button_middle(p)), base)
                                  for p in (WIDE["gender"], letter_at, generate_at)))
    shot = window.wait_for(scene, "the start screen in the short, wide arrangement")

    white = lambda colour: h.near(colour, h.WHITE, 40)  # noqa: E731
    dark = lambda colour: max(colour) < 110  # noqa: E731
    (vx, vy), (cx, cy), (mx, my) = WIDE["version"], WIDE["credit"], WIDE["maker"]
    for what, area, holds, least in (
            ("the title", box(50, 2, 152, 26), white, 30),
            ("the version line", box(vx, vy, vx + 146, vy + 14), white, 20),
            ("the maker's line", box(cx - 142, cy, cx, cy + 14), white, 20),
            ("the maker mark", box(mx, my, mx + 48, my + 48), dark, 300)):
        found = shot.count(area, holds)
        h.check(found >= least, f"{what} cannot be seen: {found} of its pixels in {area}, expected {least} or more")

    window.press(*at(h.button_middle(WIDE["gender"])))
    window.press(*at(h.option_middle(WIDE["gender_option"](1), 160)))
    window.wait_for(lambda shot: h.near(shot.pixel(*at((300, 225))), h.PINK), "Female chosen")
    window.press(*at(h.button_middle(generate_at)))
    band = box(2, generate_at[1] + 16, 200, generate_at[1] + 70)
    window.wait_for(lambda shot: shot.count(band, white) > 40, "a suggestion below the scaled Generate")
    window.key("Escape")
    program.expect_clean_exit()


h.run(test, screen=(640, 480))
