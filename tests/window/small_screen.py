"""On a screen smaller than the scene, the first window fits it.

On a 640 x 480 screen the window opens at 640 x 360, the scene's 16:9 shape,
centred (its top at y 60): the whole scene is on the screen, scaled by 2/3.
The title, the credit lines and the maker mark can be seen, and a press on
Generate where it is shown brings a suggestion.
"""

import harness as h

SCALE = 2 / 3


def scene_box(x0, y0, x1, y1):
    return round(x0 * SCALE), round(y0 * SCALE), round(x1 * SCALE), round(y1 * SCALE)


def at(point):
    return round((point[0] + 0.5) * SCALE), round((point[1] + 0.5) * SCALE)


def test(binary):
    program = h.Program(binary)
    window = program.window()
    geometry = (window.x, window.y, window.width, window.height)
    h.check(geometry == (0, 60, 640, 360), f"the window is {geometry[2]}x{geometry[3]} at {geometry[:2]}, "
                                           "not 640x360 at (0, 60)")
    window.move(*at(h.AWAY))
    letter_at, generate_at = h.LAYOUTS["default"]
    scene = h.all_of(h.background_is("Male"), h.buttons_are("Male", letter_at, generate_at))
    shot = window.wait_for(lambda shot: scene(h.Scaled(shot, SCALE, (0, 0))), "the start screen scaled by 2/3")

    white = lambda colour: h.near(colour, h.WHITE, 40)  # noqa: E731
    dark = lambda colour: max(colour) < 110  # noqa: E731
    for what, box, holds, least in (
            ("the title", scene_box(400, 16, 560, 44), white, 30),
            ("the version line", scene_box(0, 518, 200, 536), white, 20),
            ("the maker's line", scene_box(760, 518, 960, 536), white, 20),
            ("the maker mark", scene_box(904, 460, 952, 508), dark, 300)):
        found = shot.count(box, holds)
        h.check(found >= least, f"{what} cannot be seen: {found} of its pixels in {box}, expected {least} or more")

    window.press(*at(h.button_middle(generate_at)))
    band = scene_box(300, 288, 660, 322)
    window.wait_for(lambda shot: shot.count(band, white) > 40, "a suggestion after a press on the scaled Generate")
    window.key("Escape")
    program.expect_clean_exit()


h.run(test, screen=(640, 480))
