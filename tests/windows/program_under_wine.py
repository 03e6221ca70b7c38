"""corvella.exe under wine, on Xvfb with openbox as the window manager.

The first frame shows the sky-blue start screen with its title, Generate
shows a boy's name below it (drawn as the Linux window draws it), and
Escape ends the program with status 0 and no output. A start that fails
says why on stderr and in a message box, and ends with status 1 once the
box is closed.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine import WineProgram, h, window_manager  # noqa: E402


def starts_and_generates(exe):
    program = WineProgram(exe)
    window = program.window(timeout=60)
    h.check((window.width, window.height) == (960, 540), f"window is {window.width}x{window.height}, not 960x540")
    window.move(*h.AWAY)
    start = window.wait_for(h.screen_is("Male", "No Preference"), "the sky-blue start screen")
    h.check(h.title_is_drawn(start, h.SKY_BLUE), "the title is not \"Corvella\" centred at x 480, top y 16")

    suggestions = h.Suggestions()
    _, generate_at = h.LAYOUTS["default"]
    band = generate_at[1] + 32
    h.check(not suggestions.present(start, band, h.SKY_BLUE), "something shows below Generate before any press")
    window.press(*h.button_middle(generate_at))
    boys = h.names("Male")
    window.wait_for(lambda shot: suggestions.read(shot, band, boys, h.SKY_BLUE),
                    "\"What about <a boy's name>?\" below Generate")

    window.key("Escape")
    program.expect_clean_exit(within=5.0)


def failed_start_shows_a_box(exe):
    # A video driver that SDL does not have: SDL_Init fails.
    program = WineProgram(exe, {"SDL_VIDEODRIVER": "none_such"})
    box = program.window(timeout=60)
    _, err = program.output()
    h.check(err.startswith("corvella: cannot open a display: ") and err.count("\n") == 1,
            f"stderr, with the box shown: {err!r}")
    h.check(program.alive(), "the program ended with its message box still up")
    box.key("Return")
    status = program.wait_exit(within=5.0)
    h.check(status == 1, f"after the box, the program ended with status {status}, not 1")


def test(exe):
    manager = window_manager()
    try:
        starts_and_generates(exe)
        failed_start_shows_a_box(exe)
    finally:
        manager.kill()
        manager.wait()


h.run(test, screen=(1280, 800))
