"""The window resized, letterboxed, hidden and shown, losing and regaining
focus, and the pointer leaving it.

Resized to 1280x720 the scene fills it, scaled, and the pointer still hits
the scaled buttons; in a window of another shape it stands at its own size
in the middle, the bars beside it in its background; back at 960x540, and after being unmapped and mapped again
(how a window is minimised and restored when no window manager runs), or
after losing and regaining the focus, the screen is as at start. A main
button under the pointer loses its hover frame when the pointer leaves the
window. The program stays alive throughout and ends on Escape with 0.
"""

import harness as h

LETTER_AT, GENERATE_AT = h.LAYOUTS["default"]


def resize(window, width, height):
    h.tool("xdotool", "windowsize", window.id, str(width), str(height))
    h.wait_until(lambda: window.update_geometry() == (width, height), f"the window to be {width}x{height}")


def scene_condition(window, condition):
    """condition applied to the scene as the window now shows it."""
    scale, offset = h.scene_viewport(window.width, window.height)
    return lambda shot: condition(h.Scaled(shot, scale, offset))


def still_alive(program, step):
    h.check(program.alive(), f"the program ended ({program.proc.returncode}) {step}" + program.describe_output())


def test(binary):
    program, window, start = h.start_at_start_screen(binary)
    whole = (0, 0, 960, 540)

    def as_at_start(shot):
        return not shot.differences(start, whole)

    # Scaled by 4/3, no bars; the pointer lands on the scaled buttons.
    resize(window, 1280, 720)
    window.wait_for(scene_condition(window, h.all_of(h.background_is("Male"),
                                                     h.buttons_are("Male", LETTER_AT, GENERATE_AT))),
                    "the scene scaled to 1280x720")
    shot = window.shot()
    h.check(all(h.near(shot.pixel(x, y), h.SKY_BLUE) for x, y in ((1, 1), (1278, 1), (1, 718), (1278, 718))),
            "the scaled scene does not reach the window's corners")
    gx, gy = h.button_middle(GENERATE_AT)
    window.press(round(gx * 4 / 3), round(gy * 4 / 3))
    window.wait_for(scene_condition(window, h.buttons_are("Male", LETTER_AT, GENERATE_AT, hovered=GENERATE_AT)),
                    "the scaled Generate button in its hover frame")
    band = (0, round(288 * 4 / 3), 1280, round(325 * 4 / 3))
    window.wait_for(lambda shot: shot.count(band, lambda c: h.near(c, h.WHITE)) > 50,
                    "a suggestion after a press on the scaled Generate button")
    window.press(round(gx * 4 / 3), round(gy * 4 / 3))
    window.wait_for(lambda shot: shot.count(band, lambda c: h.near(c, h.WHITE)) == 0,
                    "the suggestion gone after a second press")
    still_alive(program, "at 1280x720")
    window.move(*h.AWAY)

    # Other shapes: the scene at its own size in the middle, the bars in its
    # background.
    for width, height, bars in ((1200, 540, ((60, 270), (1140, 270))), (960, 700, ((480, 40), (480, 660)))):
        resize(window, width, height)
        dx, dy = (width - 960) // 2, (height - 540) // 2
        window.wait_for(lambda shot: (all(h.near(shot.pixel(*bar), h.SKY_BLUE) for bar in bars)
                                      and h.screen_is("Male", "No Preference")(shot.moved(dx, dy))),
                        f"the scene in the middle of {width}x{height}")
        still_alive(program, f"at {width}x{height}")

    resize(window, 960, 540)
    window.wait_for(as_at_start, "the start screen again at 960x540")

    # Hidden and shown again.
    h.tool("xdotool", "windowunmap", "--sync", window.id)
    still_alive(program, "once its window was unmapped")
    h.tool("xdotool", "windowmap", "--sync", window.id)
    window.update_geometry()
    window.wait_for(as_at_start, "the start screen once the window was mapped again")

    # The focus away to the root window and back.
    root = h.tool("xwininfo", "-root").split("Window id: ")[1].split()[0]
    h.tool("xdotool", "windowfocus", "--sync", root)
    still_alive(program, "once it lost the focus")
    window.wait_for(as_at_start, "the start screen while the window has no focus")
    h.tool("xdotool", "windowfocus", "--sync", window.id)
    window.wait_for(as_at_start, "the start screen once the window has the focus again")

    # The pointer leaves the window straight from a button.
    window.move(*h.button_middle(GENERATE_AT))
    window.wait_for(h.buttons_are("Male", LETTER_AT, GENERATE_AT, hovered=GENERATE_AT), "Generate hovered")
    window.move(-100, -100)
    window.wait_for(h.buttons_are("Male", LETTER_AT, GENERATE_AT), "the base frame once the pointer left the window")
    window.wait_for(as_at_start, "the start screen with the pointer outside")

    still_alive(program, "after all that")
    window.key("Escape")
    program.expect_clean_exit()


h.run(test)
